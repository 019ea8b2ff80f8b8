#pragma once
// The six settings that survive a restart, kept in an INI file.

#include <cstdint>
#include <string>

class TLocalOptions {
public:
    // Reads the file at once; absent keys give the defaults.
    explicit TLocalOptions(std::string iniPath);
    ~TLocalOptions();

    void LoadOptions();
    // Writes all six values; throws platform::Failure("Unable to write to <path>") at the first
    // key that cannot be written.
    void SaveOptions();

    const std::string& path() const { return iniPath_; }

    std::uint16_t startHotkey = 0x76;    // F7
    std::uint16_t stopHotkey = 0x77;     // F8
    std::uint16_t captureHotkey = 0x78;  // F9
    bool minimizeOnStart = false;
    std::int32_t startX = -1;
    std::int32_t startY = -1;

private:
    std::string iniPath_;
};
