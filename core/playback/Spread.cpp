#include "core/playback/Spread.h"

#include <algorithm>
#include <limits>

#include "core/platform/Desktop.h"

namespace pressark::playback {

std::uint64_t SpreadRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int64_t SpreadRandom::uniform(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    // Unsigned, as hi - lo can overflow a signed 64-bit value.
    const std::uint64_t range = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (range == 0) return static_cast<std::int64_t>(next());  // the whole 64-bit range
    // Draws from the top end that would favour the low values are drawn again.
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    // (max % range + 1) % range is 2^64 mod range: 6 for a range of 10, so the top 6 values are
    // redrawn.
    const std::uint64_t limit = max - (max % range + 1) % range;
    std::uint64_t v;
    do v = next();
    while (v > limit);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + v % range);
}

std::int64_t drawWithin(SpreadRandom& random, std::int64_t base, std::int64_t spread,
                        std::int64_t least, std::int64_t most) {
    if (spread <= 0) return base;
    const std::int64_t lo = std::max(base - spread, least);
    const std::int64_t hi = std::min(base + spread, most);
    // Base 5, spread 2 and least 10 give lo 10 and hi 7, so 10 is returned.
    if (lo > hi) return std::clamp(base, least, most);
    return random.uniform(lo, hi);
}

namespace {

// A monitor's part within the spread, as closed ranges.
struct Part {
    std::int64_t left, top, right, bottom;
    std::int64_t area() const { return (right - left + 1) * (bottom - top + 1); }
    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

std::int64_t lastOf(std::int32_t from, std::int32_t size) {
    return std::int64_t{from} + size - 1;
}

}  // namespace

platform::PixelPoint drawOnDesktop(SpreadRandom& random, platform::PixelPoint around,
                                   std::int64_t spread,
                                   const std::vector<platform::PixelRect>& monitors) {
    if (spread <= 0) return around;
    std::vector<Part> parts;
    for (const platform::PixelRect& m : monitors) {
        if (m.width <= 0 || m.height <= 0) continue;
        const Part p{std::max<std::int64_t>(around.x - spread, m.x),
                     std::max<std::int64_t>(around.y - spread, m.y),
                     std::min(around.x + spread, lastOf(m.x, m.width)),
                     std::min(around.y + spread, lastOf(m.y, m.height))};
        if (p.left <= p.right && p.top <= p.bottom) parts.push_back(p);
    }
    const auto point = [](std::int64_t x, std::int64_t y) {
        return platform::PixelPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    };
    if (parts.empty()) {
        const platform::PixelPoint near = platform::nearestOnDesktop(monitors, around);
        for (const platform::PixelRect& m : monitors)
            if (m.width > 0 && m.height > 0 && m.contains(near))
                return point(drawWithin(random, around.x, spread, m.x, lastOf(m.x, m.width)),
                             drawWithin(random, around.y, spread, m.y, lastOf(m.y, m.height)));
        return around;  // no monitor at all
    }
    if (parts.size() == 1) {
        const Part& p = parts.front();
        const std::int64_t x = random.uniform(p.left, p.right);
        return point(x, random.uniform(p.top, p.bottom));
    }
    // A part drawn by its area, then a pixel of it; a pixel an earlier part holds too is drawn
    // again, so that overlapping monitors do not make it likelier.
    std::int64_t total = 0;
    for (const Part& p : parts) total += p.area();
    for (;;) {
        std::int64_t k = random.uniform(0, total - 1);
        std::size_t i = 0;
        while (k >= parts[i].area()) k -= parts[i++].area();
        const std::int64_t x = random.uniform(parts[i].left, parts[i].right);
        const std::int64_t y = random.uniform(parts[i].top, parts[i].bottom);
        bool earlier = false;
        for (std::size_t j = 0; j < i && !earlier; ++j) earlier = parts[j].contains(x, y);
        if (!earlier) return point(x, y);
    }
}

}  // namespace pressark::playback
