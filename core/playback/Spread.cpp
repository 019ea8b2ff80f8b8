/*
 * Clips a spread to its limits and maps a seeded generator's output onto what is left without
 * bias; each raw draw advances the state, so the order of calls shapes the results.
 */
#include "core/playback/Spread.h"

#include <algorithm>
#include <limits>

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

}  // namespace pressark::playback
