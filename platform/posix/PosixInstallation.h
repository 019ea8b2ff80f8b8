#pragma once
// Where a copy of the program keeps its settings on a POSIX system: beside the program or in
// the user's configuration folder.

#include <string>
#include <utility>

#include "core/platform/Platform.h"

namespace pressark::platform::posix {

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

}  // namespace pressark::platform::posix
