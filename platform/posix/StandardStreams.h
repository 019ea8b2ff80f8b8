#pragma once
// The process's standard descriptors.

namespace pressark::platform::posix {

// Descriptors 0, 1 and 2 lead somewhere, to /dev/null if nowhere else: one left closed would
// go to the first file the program opens (the X connection), and its messages into that.
// Exits with the failure code when that cannot be done. Call first.
void openStandardDescriptors();

// Whether the standard error goes to a terminal, where a run's progress is shown.
bool standardErrorIsTerminal();

}  // namespace pressark::platform::posix
