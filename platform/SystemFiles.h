#pragma once
// The files of the system the build is for, under one name for code that runs on both (the
// fake platform's real files).
#ifdef _WIN32
#include "platform/win32/Win32Files.h"
namespace pressark::platform {
using SystemFiles = win32::Win32Files;
}
#else
#include "platform/posix/PosixFiles.h"
namespace pressark::platform {
using SystemFiles = posix::PosixFiles;
}
#endif
