#pragma once
// Files on a POSIX system: whole-file reads, atomic replacement by rename, and the settings
// location beside the program or in the user's configuration folder.

#include <string>

#include "Platform.h"

namespace platform::posix {

class PosixFiles : public Files {
  public:
    // version: the program's four-part version, which the build knows.
    explicit PosixFiles(std::string version) : version_(std::move(version)) {}

    std::vector<std::string> loadLines(const std::string& path) override;
    bool readSmallFile(const std::string& path, std::string& bytes) override;
    void replaceFile(const std::string& path, const std::string& bytes) override;
    // "pressark.ini" in the program's directory when the user may write there; otherwise in
    // the user's configuration folder ($XDG_CONFIG_HOME or ~/.config, then pressark/), which
    // is created if needed. An installed program in a system folder could otherwise never
    // store its settings, and every close would fail.
    std::string settingsFilePath(const std::string& programPath) override;
    std::string fileVersion(const std::string&) override { return version_; }

  private:
    std::string version_;
};

// Absolute form of a path, as the error messages show it.
std::string absolutePath(const std::string& path);

}  // namespace platform::posix
