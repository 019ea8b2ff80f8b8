#pragma once
// The files of the system the build is for, under one name for code that runs on both.
#include "PosixFiles.h"

namespace platform {
using SystemFiles = posix::PosixFiles;
}
