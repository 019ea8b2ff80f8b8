#pragma once
// The six click types, in the order the drop-down offers them: the names the list shows and
// the file holds. The window's table takes the drop-down's first text from here.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pressark::clicklist {

enum class ClickType : std::uint8_t {
    SingleLeft,
    SingleRight,
    DoubleLeft,
    DoubleRight,
    SingleMiddle,
    DoubleMiddle
};

inline constexpr std::array<const char*, 6> kClickTypes = {
    "Single left click",  "Single right click",  "Double left click",
    "Double right click", "Single middle click", "Double middle click"};

constexpr const char* clickTypeName(ClickType type) {
    return kClickTypes[static_cast<std::size_t>(type)];
}

}  // namespace pressark::clicklist
