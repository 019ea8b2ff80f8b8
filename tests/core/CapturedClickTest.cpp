// The rule that joins a captured press to the last entry or measures the time since it.
#include <gtest/gtest.h>

#include "core/capture/CapturedClick.h"

using namespace pressark;

using capture::meetLastEntry;
using clicklist::ClickEntry;
using clicklist::ClickType;

namespace {

// An entry of this type, captured at pressTime (nothing: typed).
ClickEntry entryOf(const std::string& type, std::optional<std::uint32_t> pressTime = {}) {
    ClickEntry e = clicklist::readEntry({"1", "1", type, "1000"}).entry;
    e.pressTime = pressTime;
    return e;
}

}  // namespace

TEST(CapturedPress, JoinsOnlyQuickRepeatsOfTheSameSingleTypeAndMeasuresTheRest) {
    const std::string L = "Single left click", R = "Single right click";
    struct Case {
        const char* what;
        std::optional<ClickEntry> last;
        std::string type;
        std::uint32_t now;
        std::optional<ClickType> joined;
        std::optional<std::int64_t> delay;
    } cases[] = {
        {"empty list", std::nullopt, L, 500, std::nullopt, std::nullopt},
        {"typed entry", entryOf(L), L, 500, std::nullopt, std::nullopt},
        {"left 150 ms", entryOf(L, 1000u), L, 1150, ClickType::DoubleLeft, std::nullopt},
        {"right 199 ms", entryOf(R, 1000u), R, 1199, ClickType::DoubleRight, std::nullopt},
        {"middle", entryOf("Single middle click", 1000u), "Single middle click", 1100,
         ClickType::DoubleMiddle, std::nullopt},
        {"exactly 200 ms", entryOf(L, 1000u), L, 1200, std::nullopt, 200},
        {"other button", entryOf(L, 1000u), R, 1150, std::nullopt, 150},
        {"already double", entryOf("Double left click", 1000u), "Double left click", 1050,
         std::nullopt, 50},
        {"case differs", entryOf("single left click", 1000u), "single left click", 1050,
         std::nullopt, 50},
        {"no type", entryOf("anything", 1000u), "anything", 1050, std::nullopt, 50},
        {"ten minutes", entryOf(L, 1000u), L, 601000, std::nullopt, 600000},
        {"above 2^31", entryOf(L, 3000000000u), L, 3000000150u, ClickType::DoubleLeft,
         std::nullopt},
        {"same instant", entryOf(L, 1000u), L, 1000, ClickType::DoubleLeft, std::nullopt},
        // The tick count wrapped between the presses: the real time since the last one.
        {"wrap, quick", entryOf(L, 4294967290u), L, 100, ClickType::DoubleLeft, std::nullopt},
        {"wrap, slow", entryOf(L, 4294967000u), L, 500, std::nullopt, 796},
    };
    for (const auto& c : cases) {
        const auto out = meetLastEntry(c.last, entryOf(c.type), c.now);
        EXPECT_EQ(out.joined, c.joined.has_value()) << c.what;
        if (c.joined) {
            EXPECT_EQ(out.joinedType, *c.joined) << c.what;
        }
        EXPECT_EQ(out.measuredDelay, c.delay) << c.what;
    }
}
