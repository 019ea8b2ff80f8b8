#pragma once
// The six settings that survive a restart, kept in an INI file.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform.h"

namespace general {
class IniFile;
}

class TLocalOptions {
  public:
    // Reads the file at once; absent keys give the defaults.
    TLocalOptions(std::string iniPath, platform::Files& files);
    ~TLocalOptions();

    void LoadOptions();
    // Writes all six values; throws platform::Failure("Unable to write to <path>. <reason>") at
    // the first key that cannot be written.
    void SaveOptions();

    const std::string& path() const;

    std::uint16_t startHotkey = 0x76;    // F7
    std::uint16_t stopHotkey = 0x77;     // F8
    std::uint16_t captureHotkey = 0x78;  // F9
    bool minimizeOnStart = false;
    std::int32_t startX = -1;
    std::int32_t startY = -1;

  private:
    std::int32_t readInteger(const char* section, const char* key, std::int32_t def) const;
    void write(const char* section, const char* key, const std::string& value);

    std::unique_ptr<general::IniFile> iniFile;
};
