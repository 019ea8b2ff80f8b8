#include "core/clicklist/ClickEntries.h"

#include <string_view>

#include "core/text/Text.h"

namespace pressark::clicklist {

namespace {

bool contains(std::string_view text, std::string_view word) {
    return text::substringPos(word, text) > 0;
}

}  // namespace

bool atPointer(const ClickEntry& entry) {
    return std::holds_alternative<AtPointer>(entry.position);
}

EntryReading readEntry(EntryTexts texts) {
    EntryReading r;
    r.texts = std::move(texts);
    const EntryTexts& t = r.texts;
    ClickEntry& e = r.entry;
    const auto x = text::tryParseInt(t.x), y = text::tryParseInt(t.y);
    const auto delay = text::tryParseInt(t.delay);
    r.xWhole = x.has_value();
    r.yWhole = y.has_value();
    r.delayWhole = delay.has_value();
    if (t.x == kAtPointer && t.y == kAtPointer)
        e.position = AtPointer{};
    else
        e.position = platform::PixelPoint{x.value_or(0), y.value_or(0)};
    e.delayMs = delay.value_or(1000);

    const bool left = contains(t.clickType, "left");
    e.button = left                              ? platform::MouseButton::Left
               : contains(t.clickType, "middle") ? platform::MouseButton::Middle
                                                 : platform::MouseButton::Right;
    e.clicks = contains(t.clickType, "Double") ? Clicks::Double : Clicks::Single;
    for (std::size_t i = 0; i < kClickTypes.size(); ++i)
        if (text::equalsIgnoringCase(t.clickType, kClickTypes[i])) {
            e.type = static_cast<ClickType>(i);
            e.typeExact = t.clickType == kClickTypes[i];
            break;
        }
    return r;
}

Validity EntryReading::validity() const {
    // A position may lie left of or above the primary display, on another monitor.
    if (std::holds_alternative<platform::PixelPoint>(entry.position) && (!xWhole || !yWhole))
        return Validity::InvalidCoordinates;
    if (!delayWhole || entry.delayMs < 0) return Validity::InvalidDelay;
    return Validity::Valid;
}

const char* validityMessage(Validity v) {
    switch (v) {
        case Validity::InvalidCoordinates:
            return kInvalidCoordinates;
        case Validity::InvalidDelay:
            return kInvalidDelay;
        case Validity::Valid:
            break;
    }
    return nullptr;
}

}  // namespace pressark::clicklist
