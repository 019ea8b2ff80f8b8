#pragma once
// Pixel positions to the absolute pointer coordinates of the mouse event call (0..65535 span
// the primary display).

#include <cstdint>

namespace pressark::playback {

// The absolute coordinate of pixel p on a screen extent pixels wide (or high): the quotient
// 65535 / extent and then its product with p, each rounded to a 64-bit significand (round to
// nearest, ties to even), and the product rounded to an integer, ties to even. Computed
// exactly with integers, so every compiler gives the same last unit. A result that does not
// fit 32 bits is clamped to the screen's edge: 65535 for a position far beyond it, 0 for one
// far before it. An extent of 0 or less gives 0.
std::int32_t absoluteCoordinate(std::int32_t p, int extent);

}  // namespace pressark::playback
