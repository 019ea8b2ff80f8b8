#pragma once
// The small text services every part of the program leans on.
// Texts are byte strings (UTF-8 on Linux); the rules work on bytes.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pressark::text {

// An error that leaves an event handler; the handler boundary shows its message.
class Failure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Integer parse: leading blanks (code 32 only), one optional sign, then decimal digits or
// a hex number after "$", "x", "X", "0x" or "0X". Nothing may follow. Decimal must fit a
// signed 32-bit value; hex takes up to 8 significant digits as a 32-bit pattern.
std::optional<std::int32_t> tryParseInt(std::string_view text);
std::int32_t parseIntDef(std::string_view text, std::int32_t def);

std::string formatInt(std::int64_t value);

// Removes bytes 0..32 at both ends.
std::string trim(std::string_view text);

// Equal without regard to ASCII letter case (names, click types, key names).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// 1-based place of the first occurrence of sub in text, exact case; 0 when absent.
int substringPos(std::string_view sub, std::string_view text);

// Splits at CR LF, CR or LF; a NUL byte ends the text; a final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view bytes);

// Each line plus CR LF: the click list file's bytes.
std::string joinLines(const std::vector<std::string>& lines);

// The name with ".<ext>" added when its file part has no extension (what a file dialog does
// with its default extension).
std::string addDefaultExtension(const std::string& name, const std::string& ext);

}  // namespace pressark::text
