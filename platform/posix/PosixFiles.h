#pragma once
// Files on a POSIX system: whole-file reads and atomic replacement by rename.

#include <optional>
#include <string>
#include <vector>

#include "core/platform/Platform.h"

namespace pressark::platform::posix {

class PosixFiles : public Files {
  public:
    // Ignores SIGXFSZ for the whole process (see the constructor).
    PosixFiles();

    // Only a regular file of at most 256 MB, read up to its first NUL.
    std::vector<std::string> loadLines(const std::string& path) override;
    // At most 256 MB, up to its first NUL.
    std::vector<std::string> loadStandardInput() override;
    // Only a regular file of at most 1 MB.
    std::optional<std::string> readSmallFile(const std::string& path) override;
    // Through a symlink, replaces the file at the end of the link chain; never a file the
    // user may not write. Keeps the old file's permissions (less setuid and setgid) and,
    // where it may, its owner and group.
    // Reads and saves follow no link of another user's in a folder that everyone may write
    // and only owners may delete from (/tmp), unless the folder is that user's.
    // Also removes the hidden temporary files (".<name>.XXXXXX") that saves of the same file
    // left when they were killed: this user's regular files that no save holds.
    void replaceFile(const std::string& path, const std::string& bytes) override;
    // The lock file is ".<name>.lock" beside the file the links end at; flock, so a copy that
    // ends lets it go. Nothing where it cannot be made (a folder the user may not write).
    std::unique_ptr<UpdateLock> lockForUpdate(const std::string& path) override;
};

}  // namespace pressark::platform::posix
