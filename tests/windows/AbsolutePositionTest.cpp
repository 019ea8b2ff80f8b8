// The absolute value sent for each pixel reaches exactly that pixel, read back the way Wine
// was measured to map every value on both axes: floor(v * extent / 65536), from the virtual
// screen's corner.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win32/AbsolutePosition.h"

using pressark::platform::win32::absoluteValueOfPixel;
using pressark::platform::win32::absoluteValueOnDesktop;
using pressark::platform::win32::VirtualScreen;

namespace {
std::int64_t pixelOfValue(std::int64_t v, int extent) {
    return v * extent / 65536;
}
}  // namespace

TEST(AbsolutePosition, EveryPixelOfCommonScreensArrivesWhole) {
    for (const int extent : {600, 768, 800, 1024, 1080, 1280, 1366, 1440, 1920, 2160, 2560, 3840}) {
        for (int p = 0; p < extent; ++p) {
            const std::int32_t v = absoluteValueOfPixel(p, extent);
            ASSERT_GE(v, 1) << "pixel " << p << " of " << extent << ": 0 is ignored";
            ASSERT_LE(v, 65535) << "pixel " << p << " of " << extent;
            ASSERT_EQ(pixelOfValue(v, extent), p) << "value " << v << " on " << extent;
        }
    }
}

TEST(AbsolutePosition, BeyondTheScreenGoesOnAndNothingOverflows) {
    EXPECT_EQ(pixelOfValue(absoluteValueOfPixel(1920, 1920), 1920), 1920);
    EXPECT_EQ(pixelOfValue(absoluteValueOfPixel(2500, 1920), 1920), 2500);
    EXPECT_EQ(absoluteValueOfPixel(-1, 1920), -34);  // ceil(-65536 / 1920)
    EXPECT_EQ(absoluteValueOfPixel(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(absoluteValueOfPixel(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(absoluteValueOfPixel(100, 0), 1);
}

// Positions count from the primary's corner, the values from the virtual screen's: every
// pixel of each axis of desktops with monitors left of, above and around the primary.
TEST(AbsolutePosition, EveryPixelOfVirtualScreensArrivesWhole) {
    const VirtualScreen screens[] = {
        {-1280, 0, 3200, 1080},      // 1280x1024 left of a 1920x1080 primary
        {0, -768, 1920, 1848},       // 1024x768 above it
        {-1366, -200, 3286, 1280},   // 1366x768 left and higher, 1920x1080 primary
        {-2560, -1440, 4480, 2520},  // 2560x1440 up and left, touching at a corner
        {-1024, 0, 4864, 1080},      // one on each side
    };
    for (const VirtualScreen& s : screens) {
        for (std::int32_t x = s.left; x < s.left + s.width; ++x) {
            const std::int32_t v = absoluteValueOnDesktop(x, 0, s).dx;
            ASSERT_GE(v, 1) << "x " << x << " on a screen from " << s.left;
            ASSERT_LE(v, 65535) << "x " << x << " on a screen from " << s.left;
            ASSERT_EQ(s.left + pixelOfValue(v, s.width), x) << "value " << v;
        }
        for (std::int32_t y = s.top; y < s.top + s.height; ++y) {
            const std::int32_t v = absoluteValueOnDesktop(0, y, s).dy;
            ASSERT_GE(v, 1) << "y " << y << " on a screen from " << s.top;
            ASSERT_LE(v, 65535) << "y " << y << " on a screen from " << s.top;
            ASSERT_EQ(s.top + pixelOfValue(v, s.height), y) << "value " << v;
        }
    }
}

TEST(AbsolutePosition, FarOffTheVirtualScreenNothingOverflows) {
    const VirtualScreen s{-1280, -500, 3200, 1580};
    EXPECT_EQ(absoluteValueOnDesktop(INT32_MIN, INT32_MIN, s).dx, INT32_MIN);
    EXPECT_EQ(absoluteValueOnDesktop(INT32_MAX, INT32_MAX, s).dy, INT32_MAX);
    EXPECT_EQ(absoluteValueOnDesktop(-1281, 0, s).dx, -20);  // ceil(-65536 / 3200)
}
