#pragma once
// Files on Windows: wide-character paths (any name works; the contents stay single-byte),
// whole-file reads and atomic replacement.

#include <optional>
#include <string>
#include <vector>

#include "core/platform/Platform.h"

namespace pressark::platform::win32 {

class Win32Files : public Files {
  public:
    // Only a disk file of at most 256 MB, read up to its first NUL.
    std::vector<std::string> loadLines(const std::string& path) override;
    // A pipe, a file or the console (up to Ctrl+Z), at most 256 MB, up to its first NUL.
    std::vector<std::string> loadStandardInput() override;
    // Only a disk file of at most 1 MB.
    std::optional<std::string> readSmallFile(const std::string& path) override;
    // Writes a new file beside the old one and moves it over the old in one step. Removes the
    // temporary files ("<name>.pressark-<process id>.tmp") that killed saves of it left.
    void replaceFile(const std::string& path, const std::string& bytes) override;
    // The lock file is "<name>.lock" beside it, hidden; LockFileEx on its first byte.
    std::unique_ptr<UpdateLock> lockForUpdate(const std::string& path) override;
};

// Absolute form of a path, as the error messages show it.
std::string absolutePath(const std::string& path);

}  // namespace pressark::platform::win32
