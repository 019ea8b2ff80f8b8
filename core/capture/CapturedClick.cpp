#include "core/capture/CapturedClick.h"

namespace pressark::capture {

using clicklist::ClickType;

namespace {

// The double click a single one becomes; nothing for a type that is no single click.
std::optional<ClickType> doubled(ClickType type) {
    switch (type) {
        case ClickType::SingleLeft:
            return ClickType::DoubleLeft;
        case ClickType::SingleRight:
            return ClickType::DoubleRight;
        case ClickType::SingleMiddle:
            return ClickType::DoubleMiddle;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::int64_t elapsedMs(std::uint32_t prev, std::uint32_t now) {
    // Unsigned subtraction survives the counter's wrap: prev 4294967290 and now 10 give 16.
    return static_cast<std::uint32_t>(now - prev);
}

Outcome meetLastEntry(const std::optional<clicklist::ClickEntry>& last,
                      const clicklist::ClickEntry& press, std::uint32_t now) {
    Outcome out;
    if (!last || !last->pressTime) return out;
    const std::int64_t gap = elapsedMs(*last->pressTime, now);
    const bool sameType =
        last->type && last->typeExact && press.typeExact && press.type == last->type;
    const std::optional<ClickType> joined = sameType ? doubled(*last->type) : std::nullopt;
    if (gap < kDoubleClickWindowMs && joined) {
        out.joined = true;
        out.joinedType = *joined;
        return out;
    }
    out.measuredDelay = gap;
    return out;
}

}  // namespace pressark::capture
