#include <gtest/gtest.h>

#include "core/clicklist/ClickEntries.h"

using namespace pressark::clicklist;
using pressark::platform::MouseButton;

namespace {

ClickEntry typed(const char* type) {
    return readEntry({"0", "0", type, "0"}).entry;
}
std::optional<ClickType> typeOf(const char* type) {
    return typed(type).type;
}

}  // namespace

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
        {"", "0", "0", Validity::InvalidCoordinates},
        {"0", "-1.5", "0", Validity::InvalidCoordinates},
        {"x", "0", "", Validity::InvalidCoordinates},  // only the first failure counts
        // Left of or above the primary display: a place on another monitor.
        {"-5", "0", "0", Validity::Valid},
        {"0", "-1", "0", Validity::Valid},
        {"-2147483648", "-$10", "0", Validity::Valid},
        {"-2147483649", "0", "0", Validity::InvalidCoordinates},
        {"-1", "0", "", Validity::InvalidDelay},
        {"0", "0", "", Validity::InvalidDelay},
        {"0", "0", "-1", Validity::InvalidDelay},
        // At the pointer: both say so, in this form only.
        {"pointer", "pointer", "0", Validity::Valid},
        {"pointer", "pointer", "", Validity::InvalidDelay},
        {"pointer", "5", "0", Validity::InvalidCoordinates},
        {"Pointer", "pointer", "0", Validity::InvalidCoordinates},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readEntry({c.x, c.y, "", c.delay}).validity(), c.expected)
            << c.x << "|" << c.y << "|" << c.delay;
}

TEST(ClickEntries, TheTypeNamesOneOfTheSixWithoutRegardToCaseButPlaysByItsExactWords) {
    EXPECT_EQ(typeOf("Single left click"), ClickType::SingleLeft);
    EXPECT_EQ(typeOf("double LEFT click"), ClickType::DoubleLeft);
    EXPECT_EQ(typeOf("DOUBLE RIGHT CLICK"), ClickType::DoubleRight);
    EXPECT_EQ(typeOf(" Single left click"), std::nullopt);
    EXPECT_EQ(typeOf(""), std::nullopt);
    EXPECT_TRUE(typed("Double right click").typeExact);
    EXPECT_FALSE(typed("double LEFT click").typeExact);

    // "double left click" plays a single left click; "SINGLE LEFT CLICK" a single right one.
    EXPECT_EQ(typed("double left click").button, MouseButton::Left);
    EXPECT_EQ(typed("double left click").clicks, Clicks::Single);
    EXPECT_EQ(typed("SINGLE LEFT CLICK").button, MouseButton::Right);
    EXPECT_EQ(typed("").button, MouseButton::Right);
    EXPECT_EQ(typed("Double right click").clicks, Clicks::Double);

    // The middle button: "middle" without "left"; all else stays a right click.
    EXPECT_EQ(typeOf("Double MIDDLE click"), ClickType::DoubleMiddle);
    EXPECT_EQ(typed("Single middle click").button, MouseButton::Middle);
    EXPECT_EQ(typed("double middle click").button, MouseButton::Middle);
    EXPECT_EQ(typed("SINGLE MIDDLE CLICK").button, MouseButton::Right);
    EXPECT_EQ(typed("left middle").button, MouseButton::Left);
}

TEST(ClickEntries, NumbersAreReadOnceAndWhatIsNoWholeNumberPlaysAsItsDefault) {
    struct Case {
        EntryTexts texts;
        Position position;
        std::int32_t delay;
    } cases[] = {
        {{"+7", "0x1F", "", " 5"}, pressark::platform::PixelPoint{7, 31}, 5},
        {{"-3", "$10", "", "-20"}, pressark::platform::PixelPoint{-3, 16}, -20},
        {{"x", "", "", "5 "}, pressark::platform::PixelPoint{0, 0}, 1000},
        {{"pointer", "pointer", "", "0"}, AtPointer{}, 0},
        {{"pointer", "7", "", "0"}, pressark::platform::PixelPoint{0, 7}, 0},
    };
    for (const auto& c : cases) {
        const EntryReading r = readEntry(c.texts);
        EXPECT_EQ(r.texts, c.texts) << "the texts stay as typed";
        EXPECT_EQ(r.entry.position, c.position) << c.texts.x << "|" << c.texts.y;
        EXPECT_EQ(r.entry.delayMs, c.delay) << c.texts.delay;
        EXPECT_EQ(r.entry.pressTime, std::nullopt);
    }
}
