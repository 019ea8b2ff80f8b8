/*
 * Pins down how the texts of an entry are judged, through tables and direct calls on free
 * functions, with no window or fixture. Number texts pass or fail with the first fault found, and
 * type texts are read in two ways: a lookup that ignores case and playback tests that respect it.
 */
#include <gtest/gtest.h>

#include "core/clicklist/ClickEntries.h"

using namespace pressark::clicklist;

// A leading blank, a plus sign and the hex prefixes $, x and 0x are accepted, but a trailing blank
// is not. The top value is 2147483647. Minus zero passes because its value is not negative.
TEST(ClickEntries, ValidityRuleChecksCoordinatesBeforeTheDelay) {
    struct Case {
        const char *x, *y, *delay;
        Validity expected;
    } cases[] = {
        {"0", "0", "0", Validity::Valid},
        {"2147483647", "5", "1", Validity::Valid},
        {" 5", "+7", "$1F", Validity::Valid},
        {"-0", "0x1F", "x1f", Validity::Valid},
        {"2147483648", "0", "0", Validity::InvalidCoordinates},
        {"5 ", "0", "0", Validity::InvalidCoordinates},
        {"12a", "0", "0", Validity::InvalidCoordinates},
        {"-5", "0", "0", Validity::InvalidCoordinates},
        {"", "0", "0", Validity::InvalidCoordinates},
        {"0", "-1", "0", Validity::InvalidCoordinates},
        {"-1", "0", "", Validity::InvalidCoordinates},  // only the first failure counts
        {"0", "0", "", Validity::InvalidDelay},
        {"0", "0", "-1", Validity::InvalidDelay},
        // At the pointer: both say so, in this form only.
        {"pointer", "pointer", "0", Validity::Valid},
        {"pointer", "pointer", "", Validity::InvalidDelay},
        {"pointer", "5", "0", Validity::InvalidCoordinates},
        {"Pointer", "pointer", "0", Validity::InvalidCoordinates},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkEntry(c.x, c.y, c.delay), c.expected) << c.x << "|" << c.y << "|" << c.delay;
}

// Lookup gives the index of the type, or -1 when the whole text does not match, so even a leading
// blank defeats it.
TEST(ClickEntries, TypeLookupIgnoresCaseButPlaybackTestsDoNot) {
    EXPECT_EQ(lookupClickType("Single left click"), 0);
    EXPECT_EQ(lookupClickType("double LEFT click"), 2);
    EXPECT_EQ(lookupClickType("DOUBLE RIGHT CLICK"), 3);
    EXPECT_EQ(lookupClickType(" Single left click"), -1);
    EXPECT_EQ(lookupClickType(""), -1);

    // "double left click" plays a single left click; "SINGLE LEFT CLICK" a single right one.
    EXPECT_TRUE(isLeftClick("double left click"));
    // Lower-case "double" is not recognised, yet "left" is found, hence a single left click.
    EXPECT_FALSE(isDoubleClick("double left click"));
    EXPECT_FALSE(isLeftClick("SINGLE LEFT CLICK"));
    // An empty type is no left click either, so it falls through to the right button.
    EXPECT_FALSE(isLeftClick(""));
    EXPECT_TRUE(isDoubleClick("Double right click"));

    // The middle button: "middle" without "left"; all else stays a right click.
    EXPECT_EQ(lookupClickType("Double MIDDLE click"), 5);
    EXPECT_TRUE(isMiddleClick("Single middle click"));
    EXPECT_TRUE(isMiddleClick("double middle click"));
    EXPECT_FALSE(isMiddleClick("SINGLE MIDDLE CLICK"));
    // Where both words appear, "left" wins.
    EXPECT_FALSE(isMiddleClick("left middle"));
}
