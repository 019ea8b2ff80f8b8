/*
 * Reads a program's version, strips enclosing quotes and splits a packed hotkey into key and
 * modifier mask, keeping no state between calls.
 */
#include "GeneralUnit.h"

#include "Platform.h"

namespace general {

std::string GetFileVersionText(platform::Files& files, const std::string& programPath) {
    return files.fileVersion(programPath);
}

std::string StripQuotes(const std::string& text) {
    std::string s = text;
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    // A lone quote is already gone here, hence the second empty check.
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

void ShortCutToHotKey(std::uint16_t value, std::uint16_t& key, std::uint32_t& modifiers) {
    key = value & 0x1FFF;
    modifiers = 0;
    // 0x2076 gives key 0x76 and kModShift.
    if (value & 0x2000) modifiers |= platform::kModShift;
    if (value & 0x8000) modifiers |= platform::kModAlt;
    if (value & 0x4000) modifiers |= platform::kModControl;
}

}  // namespace general
