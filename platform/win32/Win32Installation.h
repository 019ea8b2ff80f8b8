#pragma once
// Where a copy of the program keeps its settings on Windows, and its version resource.

#include <optional>
#include <string>
#include <utility>

#include "core/platform/Platform.h"

namespace pressark::platform::win32 {

// The installer's mark beside the program it installed.
inline constexpr const wchar_t* kInstalledMarker = L"pressark-installed.txt";

// "pressark.ini" beside the program when that folder may be written and the program was not
// installed there by the installer; otherwise %APPDATA%\Pressark\pressark.ini (a copy under
// Program Files, the installed copy).
std::string settingsFilePath(const std::string& programPath);
// Makes %APPDATA%\Pressark when the settings file is to be there and it is missing.
void makeSettingsFolder(const std::string& programPath);
// FileVersion under 040904E4 of the program file's VERSIONINFO; nothing without one.
std::optional<std::string> fileVersion(const std::string& programPath);

// The program at programPath: its settings file and its version resource.
class Win32Installation : public Installation {
  public:
    // builtVersion: the build's version, for a program file that carries no version resource
    // (the test programs).
    Win32Installation(std::string programPath, std::string builtVersion)
        : programPath_(std::move(programPath)), builtVersion_(std::move(builtVersion)) {}
    std::string settingsPath() override { return settingsFilePath(programPath_); }
    void makeSettingsFolder() override { win32::makeSettingsFolder(programPath_); }
    std::string programVersion() override {
        return fileVersion(programPath_).value_or(builtVersion_);
    }

  private:
    std::string programPath_;
    std::string builtVersion_;
};

}  // namespace pressark::platform::win32
