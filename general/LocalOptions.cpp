#include "LocalOptions.h"

// Reading and writing the file come with the settings file support.
TLocalOptions::TLocalOptions(std::string iniPath) : iniPath_(std::move(iniPath)) { LoadOptions(); }
TLocalOptions::~TLocalOptions() = default;
void TLocalOptions::LoadOptions() {}
void TLocalOptions::SaveOptions() {}
