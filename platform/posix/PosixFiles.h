#pragma once
// Files on a POSIX system: whole-file reads, atomic replacement by rename, and the settings
// location beside the program or in the user's configuration folder.

#include <optional>
#include <string>

#include "core/platform/Platform.h"

namespace pressark::platform::posix {

class PosixFiles : public Files {
  public:
    // Ignores SIGXFSZ for the whole process (see the constructor).
    PosixFiles();

    // Only a regular file of at most 256 MB, read up to its first NUL.
    std::vector<std::string> loadLines(const std::string& path) override;
    // Only a regular file of at most 1 MB.
    std::optional<std::string> readSmallFile(const std::string& path) override;
    // Through a symlink, replaces the file at the end of the link chain; never a file the
    // user may not write. Keeps the old file's permissions (less setuid and setgid) and,
    // where it may, its owner and group.
    // Reads and saves follow no link of another user's in a folder that everyone may write
    // and only owners may delete from (/tmp), unless the folder is that user's.
    void replaceFile(const std::string& path, const std::string& bytes) override;
};

// "pressark.ini" beside a portable copy: one whose folder already holds a pressark.ini,
// or that is not in an installed bin folder (/usr/bin, /usr/local/bin, ~/.local/bin or a
// PREFIX/bin with a PREFIX/share beside it). An installed copy, or one whose folder it may
// not write, uses the user's configuration folder ($XDG_CONFIG_HOME when absolute, else
// ~/.config; then pressark/): a program in a system folder must never write there, and could
// otherwise never store its settings.
std::string settingsFilePath(const std::string& programPath);
// Makes the folder of that file and its missing parents, 0700 as the XDG rules ask.
void makeSettingsFolder(const std::string& programPath);

// The program at programPath, of the version the build knows.
class PosixInstallation : public Installation {
  public:
    PosixInstallation(std::string programPath, std::string version)
        : programPath_(std::move(programPath)), version_(std::move(version)) {}
    std::string settingsPath() override { return settingsFilePath(programPath_); }
    void makeSettingsFolder() override { posix::makeSettingsFolder(programPath_); }
    std::string programVersion() override { return version_; }

  private:
    std::string programPath_;
    std::string version_;
};

// Absolute form of a path, as the error messages show it.
std::string absolutePath(const std::string& path);

}  // namespace pressark::platform::posix
