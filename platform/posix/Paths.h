#pragma once
// How the POSIX backends spell paths: the files in their messages, the settings location in
// its choice of folder.

#include <string>

namespace pressark::platform::posix {

// Absolute form of a path, as the error messages show it.
std::string absolutePath(const std::string& path);
// The folder that holds path: the text before its last slash, "/" when there is none.
std::string folderOf(const std::string& path);

}  // namespace pressark::platform::posix
