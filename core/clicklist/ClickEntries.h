#pragma once
// A click entry: the texts typed for it, and what it does, read from those texts once, here.
// The list shows the texts and the file holds them as typed ("+7", "0x1F" and " 5" stay so);
// the player and the recorder read only the fields.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/clicklist/ClickTypes.h"
#include "core/platform/Platform.h"

namespace pressark::clicklist {

// X and Y of an entry that clicks wherever the pointer is when the entry plays; the list shows
// it and the file holds it in this form.
inline constexpr const char* kAtPointer = "pointer";

inline constexpr const char* kInvalidCoordinates = "You have introduced invalid coordinates!";
inline constexpr const char* kInvalidDelay = "You have introduced an invalid delay time!";

// An entry's texts as typed, or as the file gave them, in the list's column order.
struct EntryTexts {
    std::string x, y, clickType, delay;
    bool operator==(const EntryTexts&) const = default;
};

// Wherever the pointer is when the entry plays.
struct AtPointer {
    bool operator==(const AtPointer&) const = default;
};
// Where an entry clicks: a pixel counted from the primary display's top-left corner (negative
// ones lie left of or above it, on other monitors), or the pointer's place at that moment.
using Position = std::variant<platform::PixelPoint, AtPointer>;

enum class Clicks : std::uint8_t { Single, Double };

// What an entry does when it plays.
struct ClickEntry {
    Position position;
    platform::MouseButton button = platform::MouseButton::Left;
    Clicks clicks = Clicks::Single;
    std::int32_t delayMs = 1000;  // below 0: no wait
    // The click type its text names without regard to letter case (the drop-down shows it, the
    // file takes no other), and whether in the same case too (a capture joins only those).
    std::optional<ClickType> type;
    bool typeExact = false;
    // A captured entry's press, on the tick count: the next captured press is joined to it or
    // measured from it.
    std::optional<std::uint32_t> pressTime;
    bool operator==(const ClickEntry&) const = default;
};

bool atPointer(const ClickEntry& entry);

enum class Validity { Valid, InvalidCoordinates, InvalidDelay };

// What the reader made of an entry's texts: the texts, the entry they play as, and which of
// the numbers are whole numbers (text::tryParseInt's rule).
struct EntryReading {
    EntryTexts texts;
    ClickEntry entry;
    bool xWhole = false, yWhole = false, delayWhole = false;
    // The rule a new or changed entry must pass: X and Y whole numbers of any sign (or both
    // kAtPointer), the delay a whole number of 0 or more; X and Y are checked first.
    Validity validity() const;
    bool operator==(const EntryReading&) const = default;
};

// The one reader of an entry's texts. A number that is no whole number plays as its default
// (X and Y 0, the delay 1000). The button and the double click come from words of the type,
// in exact case: "left" gives the left button, "middle" without "left" the middle one, any
// other text the right one; "Double" clicks twice. So "double left click" plays a single left
// click and "SINGLE LEFT CLICK" a single right one, while both name a type of the drop-down.
EntryReading readEntry(EntryTexts texts);

// The message for a failed check; nullptr for Valid.
const char* validityMessage(Validity v);

}  // namespace pressark::clicklist
