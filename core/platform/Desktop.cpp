#include "core/platform/Desktop.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pressark::platform {

namespace {

std::int32_t clampTo(std::int32_t v, std::int32_t from, std::int32_t size) {
    const std::int64_t last = std::int64_t{from} + size - 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, from, last));
}

// The squared distance, saturated: two offsets of up to 2^32 each may pass 2^64.
std::uint64_t squaredDistance(PixelPoint a, PixelPoint b) {
    const auto square = [](std::int64_t d) {
        const auto u = static_cast<std::uint64_t>(d < 0 ? -d : d);
        return u * u;
    };
    const std::uint64_t x = square(std::int64_t{a.x} - b.x), y = square(std::int64_t{a.y} - b.y);
    return x > std::numeric_limits<std::uint64_t>::max() - y
               ? std::numeric_limits<std::uint64_t>::max()
               : x + y;
}

}  // namespace

bool PixelRect::contains(PixelPoint p) const {
    return p.x >= x && p.y >= y && std::int64_t{p.x} - x < width && std::int64_t{p.y} - y < height;
}

PixelPoint nearestOnDesktop(const std::vector<PixelRect>& monitors, PixelPoint p) {
    PixelPoint best = p;
    std::uint64_t bestDistance = std::numeric_limits<std::uint64_t>::max();
    bool found = false;
    for (const PixelRect& m : monitors) {
        if (m.width <= 0 || m.height <= 0) continue;
        const PixelPoint on{clampTo(p.x, m.x, m.width), clampTo(p.y, m.y, m.height)};
        const std::uint64_t distance = squaredDistance(on, p);
        if (distance == 0) return p;
        if (!found || distance < bestDistance) {
            found = true;
            bestDistance = distance;
            best = on;
        }
    }
    return best;
}

}  // namespace pressark::platform
