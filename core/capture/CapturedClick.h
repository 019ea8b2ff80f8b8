#pragma once
// How one captured press meets the list's last entry: joined into a double click, or a new
// entry that writes the measured time into the last entry's delay. No widgets, no clock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pressark::capture {

// Two presses of the same button closer than this become one double click.
inline constexpr std::int64_t kDoubleClickWindowMs = 200;

// The press time kept as an entry's fifth text: decimal digits only, 1..4294967295.
// Anything else (0, a sign, blanks, hex, overflow) means the entry has no press time.
std::optional<std::uint32_t> parsePressTime(std::string_view text);

// Milliseconds from prev to now on the 32-bit tick count. Taken modulo 2^32, so a press
// after the count wrapped to 0 still measures the real time since the earlier one.
std::int64_t elapsedMs(std::uint32_t prev, std::uint32_t now);

// The list's last entry as the rule sees it.
struct LastEntry {
    std::string type;
    std::optional<std::uint32_t> pressTime;
};

struct Outcome {
    // Joined: the last entry's type becomes joinedType and its press time now; nothing is
    // appended. Otherwise a new entry is appended, and when measuredDelay is set it replaces
    // the last entry's delay.
    bool joined = false;
    std::string joinedType;
    std::optional<std::int64_t> measuredDelay;
};

// last is empty for an empty list.
Outcome meetLastEntry(const std::optional<LastEntry>& last, std::string_view type,
                      std::uint32_t now);

}  // namespace pressark::capture
