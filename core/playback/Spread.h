#pragma once
// The random spread of a run: each delay and each position drawn uniformly within ± a spread
// of the list's value. A generator of its own (SplitMix64) with a draw of its own, so that one
// seed gives the same draws on every system and with every standard library, and a test can
// state a spread run's whole timeline.

#include <cstdint>
#include <vector>

#include "core/platform/Platform.h"

namespace pressark::playback {

class SpreadRandom {
  public:
    explicit SpreadRandom(std::uint64_t seed) : state_(seed) {}
    // A whole number from lo to hi, both included, each equally likely; lo when hi < lo.
    std::int64_t uniform(std::int64_t lo, std::int64_t hi);

  private:
    std::uint64_t next();
    std::uint64_t state_;
};

// A value within ± spread of base and within least..most, each such value equally likely: where
// the spread reaches past a limit, only the part inside is drawn from, so no edge is favoured.
// A base outside the limits with no part of its spread inside gives the nearer limit. With no
// spread the base is returned as it is and nothing is drawn.
std::int64_t drawWithin(SpreadRandom& random, std::int64_t base, std::int64_t spread,
                        std::int64_t least, std::int64_t most);

// A point within ± spread of around on each axis that one of the monitors shows, each such
// pixel equally likely (one that two monitors show counts once). Where no monitor shows a
// pixel within the spread, each axis is drawn as drawWithin draws it against the edges of the
// monitor nearest to around. With one monitor this draws X, then Y, as drawWithin does. With no
// spread, around as it is.
platform::PixelPoint drawOnDesktop(SpreadRandom& random, platform::PixelPoint around,
                                   std::int64_t spread,
                                   const std::vector<platform::PixelRect>& monitors);

}  // namespace pressark::playback
