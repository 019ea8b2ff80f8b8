#pragma once
// The six settings that survive a restart, kept in an INI file.

#include <cstdint>
#include <memory>
#include <string>

#include "core/platform/HotkeyCombo.h"
#include "core/platform/Platform.h"
#include "core/settings/IniFile.h"

namespace pressark::settings {

class Settings {
  public:
    // Reads the file at once; absent keys give the defaults.
    Settings(std::string iniPath, platform::Files& files);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    void load();
    // Writes all six values in one replace of the file, or none; throws
    // text::Failure("Unable to write to <path>. <reason>") when they cannot be written.
    void save();

    const std::string& path() const;

    // Notices that are shown once for good: [Notices] NAME=1, written at once (the caller
    // makes the settings folder first). One that cannot be written throws as save does, and
    // is shown again at the next start.
    bool noticeShown(const std::string& name) const;
    void rememberNotice(const std::string& name);

    platform::HotkeyCombo startHotkey = 0x76;    // F7
    platform::HotkeyCombo stopHotkey = 0x77;     // F8
    platform::HotkeyCombo captureHotkey = 0x78;  // F9
    bool minimizeOnStart = false;
    std::int32_t startX = -1;
    std::int32_t startY = -1;

  private:
    std::int32_t readInteger(const char* section, const char* key, std::int32_t def) const;
    // The values in one replace of the file; throws text::Failure("Unable to write to <path>.
    // <reason>") when they cannot be written.
    void write(const std::vector<IniFile::Value>& values);

    std::unique_ptr<IniFile> iniFile_;
};

}  // namespace pressark::settings
