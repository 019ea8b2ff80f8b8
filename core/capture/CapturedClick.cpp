/*
 * Decides whether a captured press turns the last entry into a double click or instead yields that
 * entry's delay, measured from its stored press time.
 */
#include "core/capture/CapturedClick.h"

namespace pressark::capture {

namespace {

constexpr std::string_view kSingleLeft = "Single left click";
constexpr std::string_view kSingleRight = "Single right click";
constexpr std::string_view kSingleMiddle = "Single middle click";

}  // namespace

std::optional<std::uint32_t> parsePressTime(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked at each digit, so value is below 2^32 before the next multiply and long input
        // cannot overflow 64 bits.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::int64_t elapsedMs(std::uint32_t prev, std::uint32_t now) {
    // Unsigned subtraction survives the counter's wrap: prev 4294967290 and now 10 give 16.
    return static_cast<std::uint32_t>(now - prev);
}

Outcome meetLastEntry(const std::optional<LastEntry>& last, std::string_view type,
                      std::uint32_t now) {
    Outcome out;
    // With no usable time the caller appends the press and leaves the previous delay alone.
    if (!last || !last->pressTime) return out;
    const std::int64_t gap = elapsedMs(*last->pressTime, now);
    const bool single =
        last->type == kSingleLeft || last->type == kSingleRight || last->type == kSingleMiddle;
    // A joined entry is no longer a single, so a third quick press becomes its own entry.
    if (gap < kDoubleClickWindowMs && last->type == type && single) {
        out.joined = true;
        out.joinedType = last->type == kSingleLeft    ? "Double left click"
                         : last->type == kSingleRight ? "Double right click"
                                                      : "Double middle click";
        return out;
    }
    out.measuredDelay = gap;
    return out;
}

}  // namespace pressark::capture
