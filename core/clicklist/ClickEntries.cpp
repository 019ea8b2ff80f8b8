/*
 * Gives meaning to the texts of a click entry: it matches type names, tells the buttons apart and
 * decides whether a position and delay are acceptable. The functions keep no state; checkEntry
 * returns a verdict that validityMessage turns into the user's text.
 */
#include "core/clicklist/ClickEntries.h"

#include "core/text/Text.h"

namespace pressark::clicklist {

namespace {

bool isNonNegativeInt(std::string_view text) {
    return text::parseIntDef(text, -1) >= 0;
}

}  // namespace

int lookupClickType(std::string_view text) {
    for (std::size_t i = 0; i < kClickTypes.size(); ++i)
        if (text::equalsIgnoringCase(text, kClickTypes[i])) return static_cast<int>(i);
    return -1;
}

// The position counts from 1, with 0 for no match: in "Single left click" the word is found at 8.
bool isLeftClick(std::string_view type) {
    return text::substringPos("left", type) > 0;
}
bool isMiddleClick(std::string_view type) {
    return !isLeftClick(type) && text::substringPos("middle", type) > 0;
}
bool isAtPointer(std::string_view x, std::string_view y) {
    return x == kAtPointer && y == kAtPointer;
}
bool isDoubleClick(std::string_view type) {
    return text::substringPos("Double", type) > 0;
}

Validity checkEntry(std::string_view x, std::string_view y, std::string_view delay) {
    // A lone "pointer" is refused: with x "pointer" and y "5", x falls back to -1.
    if (!isAtPointer(x, y) && (!isNonNegativeInt(x) || !isNonNegativeInt(y)))
        return Validity::InvalidCoordinates;
    if (!isNonNegativeInt(delay)) return Validity::InvalidDelay;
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
