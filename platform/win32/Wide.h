#pragma once
// The program's texts are UTF-8; Windows takes UTF-16. Converted at the system's edge only.
#include <string>

namespace pressark::platform::win32 {

std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
// The system's account of an error code, in one line, ending with its full stop.
std::string systemReason(unsigned long error);

}  // namespace pressark::platform::win32
