#include "core/view/Contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace pressark::view;

namespace {

constexpr Colour kBlack{0, 0, 0}, kWhite{255, 255, 255};

TEST(Contrast, MeasuresAsWcagDoes) {
    EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21.0);
    EXPECT_NEAR(contrastRatio({0x76, 0x76, 0x76}, kWhite), 4.54, 0.01);
    // Adwaita dark's light grey captions on a white window.
    EXPECT_NEAR(contrastRatio({0xee, 0xee, 0xec}, kWhite), 1.15, 0.02);
}

// The hue of a colour as the order and ratios of its channels: mixing towards black or white
// keeps which channel leads and which trails.
void expectSameHue(Colour made, Colour wanted) {
    const auto order = [](Colour c) {
        return std::array<bool, 3>{c.red >= c.green, c.green >= c.blue, c.red >= c.blue};
    };
    EXPECT_EQ(order(made), order(wanted));
}

TEST(Contrast, ReadableOnKeepsWhatReadsAndMovesWhatDoesNot) {
    constexpr Colour blue{0, 0, 255}, red{255, 0, 0}, brown{0x80, 0x40, 0x00};
    EXPECT_EQ(readableOn(blue, kWhite), blue);  // 8.6 already
    // Dark grey (Adwaita dark), black (high contrast), the light window and button faces.
    for (Colour paper : {Colour{0x35, 0x35, 0x35}, kBlack, Colour{0xef, 0xef, 0xef}, kWhite})
        for (Colour ink : {blue, red, brown}) {
            const Colour made = readableOn(ink, paper);
            EXPECT_GE(contrastRatio(made, paper), kReadableContrast)
                << int(ink.red) << "," << int(ink.green) << "," << int(ink.blue) << " on "
                << int(paper.red);
            expectSameHue(made, ink);
        }
    // Nothing reads on mid grey but black.
    EXPECT_EQ(readableOn({0x80, 0x80, 0x80}, {0x76, 0x76, 0x76}), kBlack);
}

}  // namespace
