#pragma once
// Files on Windows: wide-character paths (any name works; the contents stay single-byte),
// whole-file reads, atomic replacement, the settings location, the version resource.

#include <string>

#include "Platform.h"

namespace platform::win32 {

class Win32Files : public Files {
  public:
    // builtVersion: the build's version, for a program file that carries no version resource
    // (the test programs).
    explicit Win32Files(std::string builtVersion) : builtVersion_(std::move(builtVersion)) {}

    // Only a disk file of at most 256 MB, read up to its first NUL.
    std::vector<std::string> loadLines(const std::string& path) override;
    // Only a disk file of at most 1 MB.
    bool readSmallFile(const std::string& path, std::string& bytes) override;
    // Writes a new file beside the old one and moves it over the old in one step.
    void replaceFile(const std::string& path, const std::string& bytes) override;
    // "pressark.ini" beside the program when that folder may be written; otherwise
    // %APPDATA%\Pressark\pressark.ini (a copy under Program Files), created if needed.
    std::string settingsFilePath(const std::string& programPath) override;
    // FileVersion under 040904E4 of the program file's VERSIONINFO.
    std::string fileVersion(const std::string& programPath) override;

  private:
    std::string builtVersion_;
};

// Absolute form of a path, as the error messages show it.
std::string absolutePath(const std::string& path);

}  // namespace platform::win32
