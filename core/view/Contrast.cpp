#include "core/view/Contrast.h"

#include <algorithm>
#include <cmath>

namespace pressark::view {

namespace {

double channel(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Colour c) {
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

std::uint8_t mixed(std::uint8_t from, std::uint8_t to, double share) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

}  // namespace

double contrastRatio(Colour a, Colour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour readableOn(Colour wanted, Colour background) {
    // Black and white meet at a luminance of 0.18: above it black reads better.
    const std::uint8_t end = luminance(background) > 0.18 ? 0 : 255;
    for (int step = 0; step <= 20; ++step) {
        const double share = step / 20.0;
        const Colour c{mixed(wanted.red, end, share), mixed(wanted.green, end, share),
                       mixed(wanted.blue, end, share)};
        if (contrastRatio(c, background) >= kReadableContrast) return c;
    }
    return {end, end, end};
}

}  // namespace pressark::view
