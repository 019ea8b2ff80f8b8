#pragma once
// Standard output and standard error of pressark.exe, a program of the WIN32 subsystem, which
// Windows starts with no console of its own: what a command line start prints goes to the
// handles it was given (a file, a pipe, Wine's terminal), else to the console of the program
// that started it (cmd, PowerShell), else, started from Explorer or a shortcut, to a box.

#include <windows.h>

#include <string>

namespace pressark::platform::win32 {

// Keeps the standard handles that lead somewhere; the others, when the program that started
// this one has a console, write to that console. For a start that prints: attached to a
// console, the program would end with it when that console is closed.
void connectStandardStreams();

// Whether the standard handle (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) leads somewhere.
bool leadsSomewhere(DWORD which);
// Whether it is a console, where a person watches.
bool isConsole(DWORD which);
// Writes UTF-8 text to it: as characters to a console, as its bytes to a file or a pipe.
void writeTo(DWORD which, const std::string& text);
// The text on standard output and standard error; a text with nowhere to go is shown in a box
// with this title.
void tell(const std::string& out, const std::string& err, const std::string& boxTitle);

}  // namespace pressark::platform::win32
