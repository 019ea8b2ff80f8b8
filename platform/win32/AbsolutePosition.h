#pragma once
// A pixel of the primary display to the absolute value SendInput takes (MOUSEEVENTF_ABSOLUTE).
// Windows (and Wine) turn a value v into the pixel floor(v * extent / 65536), so the value of
// pixel p is the least v with v * extent >= p * 65536: ceil(p * 65536 / extent). The usual
// round(p * 65535 / extent) falls below that for most pixels and lands one short. An absolute
// 0 is ignored since Windows 10 1709, so pixel 0 is sent as 1, which still maps to it.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pressark::platform::win32 {

constexpr std::int32_t absoluteValueOfPixel(std::int32_t p, int extent) {
    if (extent <= 0) return 1;
    const std::int64_t scaled = std::int64_t{p} * 65536;
    // Rounded towards plus infinity also for a pixel before the screen (floor division of -x).
    const std::int64_t value = scaled >= 0 ? (scaled + extent - 1) / extent : -(-scaled / extent);
    if (value == 0) return 1;
    // Beyond the screen the value goes on as the pixels do; only the 32 bits of the call bound it.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace pressark::platform::win32
