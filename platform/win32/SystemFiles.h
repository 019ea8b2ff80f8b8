#pragma once
// The files of the system the build is for, under one name for code that runs on both.
#include "Win32Files.h"

namespace platform {
using SystemFiles = win32::Win32Files;
}
