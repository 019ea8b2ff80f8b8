#pragma once
// Small routines shared by the window and its subsystems.

#include <cstdint>
#include <string>

#include "Platform.h"

namespace general {

inline constexpr const char* kApplicationTitle = "Ombrix Pressark";

// The four-part version of the program file, as its system keeps it.
std::string GetFileVersionText(platform::Files& files, const std::string& programPath);

// Removes one double quote at the start and one at the end, each only where present.
std::string StripQuotes(const std::string& text);

// Splits a 16-bit hotkey value (virtual key in bits 0-7, Shift 0x2000, Ctrl 0x4000,
// Alt 0x8000) into the key and the registration modifier mask.
void ShortCutToHotKey(std::uint16_t value, std::uint16_t& key, std::uint32_t& modifiers);

}  // namespace general
