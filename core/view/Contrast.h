#pragma once
// How well a text colour reads on its background, as WCAG measures it, for both windows'
// tinted texts (the capture button's blue and red, the hint's brown).

#include "core/view/View.h"

namespace pressark::view {

// The least contrast a text needs against its background to be read.
inline constexpr double kReadableContrast = 4.5;

// From 1 (the same) to 21 (black on white).
double contrastRatio(Colour a, Colour b);

// wanted, mixed towards black on a light background or towards white on a dark one (its hue
// kept) until it reads there.
Colour readableOn(Colour wanted, Colour background);

}  // namespace pressark::view
