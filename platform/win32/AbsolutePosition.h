#pragma once
// A pixel of the desktop to the absolute value SendInput takes (MOUSEEVENTF_ABSOLUTE with
// MOUSEEVENTF_VIRTUALDESK: over the virtual screen, the rectangle around every monitor).
// Windows (and Wine) turn a value v into the pixel left + floor(v * extent / 65536), so the
// value of pixel p is the least v with v * extent >= (p - left) * 65536:
// ceil((p - left) * 65536 / extent). The usual round(p * 65535 / extent) falls below that for
// most pixels and lands one short. An absolute 0 is ignored since Windows 10 1709, so the
// virtual screen's first pixel is sent as 1, which still maps to it.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pressark::platform::win32 {

// p counts from the virtual screen's edge on one axis; extent is its size on that axis.
constexpr std::int32_t absoluteValueOfPixel(std::int64_t p, int extent) {
    if (extent <= 0) return 1;
    const std::int64_t scaled = p * 65536;
    // Rounded towards plus infinity also for a pixel before the screen (floor division of -x).
    const std::int64_t value = scaled >= 0 ? (scaled + extent - 1) / extent : -(-scaled / extent);
    if (value == 0) return 1;
    // Beyond the screen the value goes on as the pixels do; only the 32 bits of the call bound it.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// SM_XVIRTUALSCREEN, SM_YVIRTUALSCREEN, SM_CXVIRTUALSCREEN, SM_CYVIRTUALSCREEN: in screen
// coordinates, whose 0, 0 is the primary monitor's top-left corner, so left and top are
// negative where a monitor lies left of or above the primary.
struct VirtualScreen {
    std::int32_t left = 0, top = 0;
    int width = 0, height = 0;
};

struct AbsoluteValue {
    std::int32_t dx = 0, dy = 0;
};

// The values of the desktop's pixel x, y (counted from the primary's top-left corner).
constexpr AbsoluteValue absoluteValueOnDesktop(std::int32_t x, std::int32_t y,
                                               const VirtualScreen& screen) {
    return {absoluteValueOfPixel(std::int64_t{x} - screen.left, screen.width),
            absoluteValueOfPixel(std::int64_t{y} - screen.top, screen.height)};
}

}  // namespace pressark::platform::win32
