// Text: integer parsing, trimming, positions, decimal form, line splitting and extensions.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/Text.h"
#include "tests/core/ParamName.h"

using namespace pressark;
using text::tryParseInt;

namespace {

// Checks the text helpers on plain values, without files or a running program. Integer parsing is
// driven by a table in which each text has either a value or none, and both parsing functions must
// agree on it. The remaining tests fix the edge cases of trimming, searching, number output, line
// splitting and file extensions.
struct ParseCase {
    const char* text;
    std::optional<std::int32_t> value;
};

// Names the case in test output by its text.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << paramName(c.text);
}

class IntegerParse : public testing::TestWithParam<ParseCase> {};

TEST_P(IntegerParse, FollowsTheSyntax) {
    const auto& c = GetParam();
    EXPECT_EQ(tryParseInt(c.text), c.value) << '"' << c.text << '"';
    // No case in the table has the value -77, so getting it back can only mean the fallback was
    // used.
    EXPECT_EQ(text::parseIntDef(c.text, -77), c.value.value_or(-77)) << '"' << c.text << '"';
}

const std::nullopt_t no = std::nullopt;

// Leading spaces are skipped, but a tab or anything after the number refuses the text. A sign
// comes before the hex prefix, so -$10 is -16. Decimal numbers must fit 32 signed bits, while hex
// digits fill all 32 bits, so $FFFFFFFF is -1. Leading zeros do not count towards that limit:
// $000000001 is 1, but $100000000 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerParse,
    testing::Values(ParseCase{"0", 0}, ParseCase{"5", 5}, ParseCase{" 5", 5},
                    ParseCase{"   42", 42}, ParseCase{"5 ", no}, ParseCase{"\t5", no},
                    ParseCase{"+7", 7}, ParseCase{"-0", 0}, ParseCase{"-12", -12},
                    ParseCase{"007", 7}, ParseCase{"+-1", no}, ParseCase{"--1", no},
                    ParseCase{"$1F", 31}, ParseCase{"0x1F", 31}, ParseCase{"0X1f", 31},
                    ParseCase{"x1f", 31}, ParseCase{"X1F", 31}, ParseCase{"-$10", -16},
                    ParseCase{" +0x10", 16}, ParseCase{"2147483647", 2147483647},
                    ParseCase{"2147483648", no}, ParseCase{"-2147483648", INT32_MIN},
                    ParseCase{"-2147483649", no}, ParseCase{"99999999999999999999", no},
                    ParseCase{"$FFFFFFFF", -1}, ParseCase{"$80000000", INT32_MIN},
                    ParseCase{"$7FFFFFFF", 2147483647}, ParseCase{"$000000001", 1},
                    ParseCase{"$100000000", no}, ParseCase{"$1FFFFFFFF", no}, ParseCase{"", no},
                    ParseCase{"   ", no}, ParseCase{"-", no}, ParseCase{"+", no},
                    ParseCase{"$", no}, ParseCase{"0x", no}, ParseCase{"x", no},
                    ParseCase{"-$", no}, ParseCase{"$G", no}, ParseCase{"12a", no},
                    ParseCase{"1.5", no}, ParseCase{"00x1F", no}, ParseCase{"1e3", no}),
    [](const testing::TestParamInfo<ParseCase>& info) { return paramName(info.param.text); });

TEST(Text, TrimRemovesControlAndBlankBytesAtBothEnds) {
    EXPECT_EQ(text::trim(" \t\r\nStop; Capture; \x01"), "Stop; Capture;");
    EXPECT_EQ(text::trim("   "), "");
    EXPECT_EQ(text::trim("a b"), "a b");
}

TEST(Text, SubstringPositionIsOneBasedAndCaseExact) {
    // "Single " takes seven characters, so the match starts at 8. Counting from 1 leaves 0 free to
    // mean not found.
    EXPECT_EQ(text::substringPos("left", "Single left click"), 8);
    EXPECT_EQ(text::substringPos("left", "SINGLE LEFT CLICK"), 0);
    EXPECT_EQ(text::substringPos("Double", "Double right click"), 1);
    EXPECT_EQ(text::substringPos("x", ""), 0);
}

TEST(Text, FormatsDecimal) {
    EXPECT_EQ(text::formatInt(0), "0");
    EXPECT_EQ(text::formatInt(-8), "-8");
    // This value does not fit 32 signed bits and must not come out as -1.
    EXPECT_EQ(text::formatInt(4294967295LL), "4294967295");
}

TEST(Text, SplitsLinesAtEveryLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(text::splitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(text::splitLines("a\r\n"), (V{"a"}));            // a final line end adds nothing
    EXPECT_EQ(text::splitLines("a\r\n\r\n"), (V{"a", ""}));    // one extra line end is a line
    EXPECT_EQ(text::splitLines("a\n\nb"), (V{"a", "", "b"}));  // empty lines inside count
    // A null byte ends the text, so c and d are dropped. The length 7 is given because a view made
    // from the bare literal would already stop at that byte.
    EXPECT_EQ(text::splitLines(std::string_view("a\nb\0c\nd", 7)), (V{"a", "b"}));
    EXPECT_EQ(text::splitLines(""), V{});
    // The first \r ends one empty line and the \r\n pair ends a second; taking the pair as two
    // ends would give three.
    EXPECT_EQ(text::splitLines("\r\r\n"), (V{"", ""}));
}

TEST(Text, AddsTheDefaultExtensionOnlyToANameWithout) {
    EXPECT_EQ(text::addDefaultExtension("/tmp/list", "csv"), "/tmp/list.csv");
    EXPECT_EQ(text::addDefaultExtension("/tmp/list.txt", "csv"), "/tmp/list.txt");
    // The dot belongs to the directory, so the name itself still counts as having no extension.
    EXPECT_EQ(text::addDefaultExtension("/tmp.d/list", "csv"), "/tmp.d/list.csv");
}

}  // namespace
