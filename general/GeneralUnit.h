#pragma once
// Small routines shared by the window and its subsystems.

#include <cstdint>
#include <string>

namespace general {

inline constexpr const char* kApplicationTitle = "Ombrix Pressark";

// The program's four-part version, taken from the build (stands in for a version resource).
std::string GetFileVersionText();

// Removes one double quote at the start and one at the end, each only where present.
std::string StripQuotes(const std::string& text);

// Splits a 16-bit hotkey value (virtual key in bits 0-7, Shift 0x2000, Ctrl 0x4000,
// Alt 0x8000) into the key and the registration modifier mask.
void ShortCutToHotKey(std::uint16_t value, std::uint16_t& key, std::uint32_t& modifiers);

}  // namespace general
