/*
 * Stateless helpers for the version text, quoted text and hotkey values.
 */
#include "GeneralUnit.h"

#include "Platform.h"

#ifndef PRESSARK_FILE_VERSION
#error "PRESSARK_FILE_VERSION comes from the CMake project version"
#endif

namespace general {

std::string GetFileVersionText() {
    return PRESSARK_FILE_VERSION;
}

std::string StripQuotes(const std::string& text) {
    std::string s = text;
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    // Tests s afresh, so a lone quote, already erased above, leaves an empty text.
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

void ShortCutToHotKey(std::uint16_t value, std::uint16_t& key, std::uint32_t& modifiers) {
    // 0x4076 gives key 0x76 and modifiers 2; bits 8 to 12 stay in key.
    key = value & 0x1FFF;
    modifiers = 0;
    if (value & 0x2000) modifiers |= platform::MOD_SHIFT;
    if (value & 0x8000) modifiers |= platform::MOD_ALT;
    if (value & 0x4000) modifiers |= platform::MOD_CONTROL;
}

}  // namespace general
