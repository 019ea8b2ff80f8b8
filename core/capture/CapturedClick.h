#pragma once
// How one captured press meets the list's last entry: joined into a double click, or a new
// entry that writes the measured time into the last entry's delay. No widgets, no clock.

#include <cstdint>
#include <optional>

#include "core/clicklist/ClickEntries.h"

namespace pressark::capture {

// Two presses of the same button closer than this become one double click.
inline constexpr std::int64_t kDoubleClickWindowMs = 200;

// Milliseconds from prev to now on the 32-bit tick count. Taken modulo 2^32, so a press
// after the count wrapped to 0 still measures the real time since the earlier one.
std::int64_t elapsedMs(std::uint32_t prev, std::uint32_t now);

struct Outcome {
    // Joined: the last entry's type becomes joinedType and its press time now; nothing is
    // appended. Otherwise a new entry is appended, and when measuredDelay is set it replaces
    // the last entry's delay.
    bool joined = false;
    clicklist::ClickType joinedType = clicklist::ClickType::DoubleLeft;
    std::optional<std::int64_t> measuredDelay;
};

// last is empty for an empty list. Only an entry with a press time is joined or measured; it
// is joined when the press comes within the window and both name the same single click type
// in the same letters.
Outcome meetLastEntry(const std::optional<clicklist::ClickEntry>& last,
                      const clicklist::ClickEntry& press, std::uint32_t now);

}  // namespace pressark::capture
