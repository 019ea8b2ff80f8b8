#pragma once
// What a click entry's texts mean, and the rule a new or updated entry must pass.

#include <array>
#include <string_view>

namespace pressark::clicklist {

inline constexpr std::array<const char*, 6> kClickTypes = {
    "Single left click",   "Single right click", "Double left click",
    "Double right click",  "Single middle click", "Double middle click"};

// X and Y of an entry that clicks wherever the pointer is when the entry plays; the list shows
// it and the file holds it in this form.
inline constexpr const char* kAtPointer = "pointer";

inline constexpr const char* kInvalidCoordinates = "You have introduced invalid coordinates!";
inline constexpr const char* kInvalidDelay = "You have introduced an invalid delay time!";

// Index of the click type whose name equals text without regard to letter case; -1 if none.
int lookupClickType(std::string_view text);

// Playback's reading of a type text: exact-case substring tests.
bool isLeftClick(std::string_view type);    // contains "left"
bool isMiddleClick(std::string_view type);  // contains "middle" and not "left"
bool isDoubleClick(std::string_view type);  // contains "Double"

// Both X and Y say "pointer".
bool isAtPointer(std::string_view x, std::string_view y);

enum class Validity { Valid, InvalidCoordinates, InvalidDelay };

// X, Y and the delay must each parse to an integer of 0 or more (X and Y may instead both be
// kAtPointer); X and Y are checked first.
Validity checkEntry(std::string_view x, std::string_view y, std::string_view delay);

// The message for a failed check; nullptr for Valid.
const char* validityMessage(Validity v);

}  // namespace pressark::clicklist
