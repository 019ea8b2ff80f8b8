// The rule that joins a captured press to the last entry or measures the time since it.
#include <gtest/gtest.h>

#include "core/capture/CapturedClick.h"

using namespace pressark;

using capture::LastEntry;
using capture::meetLastEntry;
using capture::parsePressTime;

// Accepted text is digits alone, and leading zeros do no harm. Zero is refused although it is a
// plain number, and 4294967296, one past the 32-bit top, must give nothing rather than wrap to 0.
TEST(PressTime, OnlyPlainDecimalFromOneToTheTopOfTheTickCount) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    } cases[] = {
        {"1", 1u},
        {"4294967295", 4294967295u},
        {"2147483648", 2147483648u},
        {"007", 7u},
        {"0", std::nullopt},
        {"4294967296", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"-1", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    // The quotes in the message make the blank and empty cases readable when one fails.
    for (const auto& c : cases) EXPECT_EQ(parsePressTime(c.text), c.value) << '"' << c.text << '"';
}

// A press joins when the last entry has a press time, its type is the same single type spelled
// exactly, and less than 200 ms have passed. A press that does not join reports the elapsed time,
// provided there is a last press time to measure from.
TEST(CapturedPress, JoinsOnlyQuickRepeatsOfTheSameSingleTypeAndMeasuresTheRest) {
    const std::string L = "Single left click", R = "Single right click";
    struct Case {
        const char* what;
        std::optional<LastEntry> last;
        std::string type;
        std::uint32_t now;
        bool joined;
        std::string joinedType;
        // Empty in two different cases: the press was joined, or there was no earlier press time
        // to measure from.
        std::optional<std::int64_t> delay;
    } cases[] = {
        {"empty list", std::nullopt, L, 500, false, "", std::nullopt},
        {"typed entry", LastEntry{L, std::nullopt}, L, 500, false, "", std::nullopt},
        {"left 150 ms", LastEntry{L, 1000u}, L, 1150, true, "Double left click", std::nullopt},
        {"right 199 ms", LastEntry{R, 1000u}, R, 1199, true, "Double right click", std::nullopt},
        {"exactly 200 ms", LastEntry{L, 1000u}, L, 1200, false, "", 200},
        {"other button", LastEntry{L, 1000u}, R, 1150, false, "", 150},
        {"already double", LastEntry{"Double left click", 1000u}, "Double left click", 1050, false,
         "", 50},
        {"case differs", LastEntry{"single left click", 1000u}, "single left click", 1050, false,
         "", 50},
        {"ten minutes", LastEntry{L, 1000u}, L, 601000, false, "", 600000},
        {"above 2^31", LastEntry{L, 3000000000u}, L, 3000000150u, true, "Double left click",
         std::nullopt},
        {"same instant", LastEntry{L, 1000u}, L, 1000, true, "Double left click", std::nullopt},
        // The tick count wrapped between the presses: the real time since the last one.
        {"wrap, quick", LastEntry{L, 4294967290u}, L, 100, true, "Double left click", std::nullopt},
        {"wrap, slow", LastEntry{L, 4294967000u}, L, 500, false, "", 796},
    };
    // Elapsed time is counted across the 32-bit wrap: from 4294967290 to 100 is 6 + 100 = 106 ms,
    // which joins, while from 4294967000 to 500 is 296 + 500 = 796 ms, which is measured.
    for (const auto& c : cases) {
        const auto out = meetLastEntry(c.last, c.type, c.now);
        EXPECT_EQ(out.joined, c.joined) << c.what;
        EXPECT_EQ(out.joinedType, c.joinedType) << c.what;
        EXPECT_EQ(out.measuredDelay, c.delay) << c.what;
    }
}
