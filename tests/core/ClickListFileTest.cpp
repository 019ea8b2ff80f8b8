// The click list file's reader, line by line, and its writer.
#include <gtest/gtest.h>

#include "core/clicklist/ClickListFile.h"
#include "core/text/Text.h"

using namespace pressark;

namespace {

using clicklist::FileLine;
using Lines = std::vector<std::string>;

// Each result as "k x;y;type;delay", "k invalid" or "k refused x;y;type;delay".
Lines describe(const std::vector<FileLine>& lines) {
    Lines out;
    for (const auto& l : lines) {
        const auto& e = l.entry.texts;
        const std::string fields = e.x + ";" + e.y + ";" + e.clickType + ";" + e.delay;
        switch (l.kind) {
            case FileLine::Kind::Entry:
                out.push_back(std::to_string(l.lineNumber) + " " + fields);
                break;
            case FileLine::Kind::Invalid:
                out.push_back(std::to_string(l.lineNumber) + " invalid");
                break;
            case FileLine::Kind::Refused:
                out.push_back(std::to_string(l.lineNumber) + " refused " + fields);
                break;
        }
    }
    return out;
}

// One input file with the outcome expected of it, passed to the parameterised test below.
struct FileCase {
    // It becomes part of the test's name through the lambda at the end of the list. GoogleTest
    // therefore needs it to be unique and made of letters, digits and underscores.
    const char* name;
    // Held as a std::string so that a zero byte can sit in the middle. The case nulEndsTheText
    // joins its text around one, which a plain C string would cut short.
    std::string bytes;  // the whole file
    std::optional<int> repeats;
    // A repeat line that was recognised does not appear here, but it is still counted. The first
    // entry after it therefore has the number 2.
    Lines lines;
};

// Names the case in test output, where its bytes would say nothing.
void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

// It holds no state of its own; the type exists to tie the parameter to the tests.
class ClickListReading : public testing::TestWithParam<FileCase> {};

TEST_P(ClickListReading, FollowsTheReaderRules) {
    const auto& c = GetParam();
    // The bytes pass through two steps. splitLines decides where lines end (CR LF, a lone CR or a
    // lone LF) and the reader then judges each line. A failing case may come from either step.
    const auto contents = clicklist::readClickList(text::splitLines(c.bytes));
    EXPECT_EQ(contents.repeatCount, c.repeats);
    // Both sides are whole lists, so a line too many after a refusal fails the case just as a
    // missing one does.
    EXPECT_EQ(describe(contents.lines), c.lines);
}

// Short for the table below, where it converts to an empty optional.
const std::nullopt_t none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Files, ClickListReading,
    testing::Values(
        FileCase{"strict",
                 "Number of repeats;3\r\n100;200;Single left click;1000\r\n50;60;Double right "
                 "click;250\r\n",
                 3,
                 {"2 100;200;Single left click;1000", "3 50;60;Double right click;250"}},
        FileCase{"empty", "", none, {}}, FileCase{"repeatsOnly", "Number of repeats;5", 5, {}},
        FileCase{"repeatsNoInteger", "Number of repeats;abc\r\n", 1, {}},
        FileCase{"repeatsNegative", "Number of repeats;-3\r\n", -3, {}},
        FileCase{"repeatsTrailingSeparator", "Number of repeats;5;\r\n", 1, {}},
        FileCase{"repeatsQuoted", "\"Number of repeats\";\"7\"\r\n", 7, {}},
        FileCase{"labelCaseMatters",
                 "number of repeats;5\r\n1;2;Single left click;3\r\n",
                 none,
                 {"1 invalid", "2 1;2;Single left click;3"}},
        FileCase{"labelWithoutSeparator",
                 "Number of repeats\r\n1;2;Single left click;3\r\n",
                 none,
                 {"1 invalid", "2 1;2;Single left click;3"}},
        FileCase{"noRepeatLineEntryOnLine1",
                 "1;2;Single left click;3\r\nNumber of repeats;5\r\n",
                 none,
                 {"1 1;2;Single left click;3", "2 invalid"}},
        FileCase{"byteOrderMark",
                 "\xEF\xBB\xBFNumber of repeats;2\r\n1;2;Single left click;3\r\n",
                 none,
                 {"1 invalid", "2 1;2;Single left click;3"}},
        FileCase{
            "emptyLinesAndExtraLineEnd",
            "Number of repeats;1\r\n1;1;Single left click;1\r\n\r\n2;2;Single left click;2\r\n\r\n",
            1,
            {"2 1;1;Single left click;1", "3 invalid", "4 2;2;Single left click;2", "5 invalid"}},
        FileCase{"loneCrAndLf",
                 "Number of repeats;2\r1;2;Single left click;3\n4;5;Single left click;6",
                 2,
                 {"2 1;2;Single left click;3", "3 4;5;Single left click;6"}},
        FileCase{"nulEndsTheText",
                 std::string("Number of repeats;2\r\n1;2;Single left click;3\r\n4;5;Single") +
                     '\0' + ";x\r\n7;8;Single left click;9\r\n",
                 2,
                 {"2 1;2;Single left click;3", "3 invalid"}},
        FileCase{"tabs",
                 "Number of repeats\t4\n1\t2\tSingle right click\t3\n",
                 4,
                 {"2 1;2;Single right click;3"}},
        FileCase{
            "commasUntilALineWithout",
            "Number of repeats,2\n1,2,Single left click,3\n\n4,5,Single left click,6\n7;8;Single "
            "left click;9\n",
            2,
            {"2 1;2;Single left click;3", "3 invalid", "4 invalid", "5 7;8;Single left click;9"}},
        FileCase{"commaSeenAfterSemicolonStart",
                 "Number of repeats;1\n1,5;2;Single left click;3\n",
                 1,
                 {"2 invalid"}},
        FileCase{"quotedFields",
                 "\"1\";\"2\";\"Double left click\";\"3\"\n\"\"4\"\";5;Single left click;6\n",
                 none,
                 {"1 1;2;Double left click;3", "2 invalid"}},
        FileCase{"blanks",
                 " 100; 200;Single left click; 5\n100 ;1;Single left click;1\n1;1; Single left "
                 "click;1\n1;1;Single left click;1 \n",
                 none,
                 {"1 100;200;Single left click;5", "2 invalid", "3 invalid", "4 invalid"}},
        FileCase{"typeCaseKeptAsFound",
                 "1;2;SINGLE LEFT CLICK;3\n1;2;double Right click;3\n1;2;Triple click;3\n",
                 none,
                 {"1 1;2;SINGLE LEFT CLICK;3", "2 1;2;double Right click;3", "3 invalid"}},
        FileCase{"rowNumberOrTrailingSeparator",
                 "1;100;200;Single left click;1000\n100;200;Single left "
                 "click;1000;\n100;200;Single left click\n",
                 none,
                 {"1 invalid", "2 invalid", "3 invalid"}},
        FileCase{"plainDecimal",
                 "+7;007;Single left click;$7\n0x1F;x1f;Single left click;0\n",
                 none,
                 {"1 7;7;Single left click;7", "2 31;31;Single left click;0"}},
        FileCase{"outOfRange",
                 "2147483648;1;Single left click;1\n1;1;Single left "
                 "click;2147483648\n2147483647;0;Single left click;2147483647\n",
                 none,
                 {"1 invalid", "2 invalid", "3 2147483647;0;Single left click;2147483647"}},
        // A delay of -1 is invalid and one below it ends the read; X and Y of -1 and -2 were
        // so too, and are now places left of or above the primary display.
        FileCase{"minusOneDelayIsInvalid",
                 "Number of repeats;1\n1;1;Single left click;1\n-1;1;Single left "
                 "click;1\n$FFFFFFFF;1;Single left click;1\n1;1;Single left click;-1\n2;2;Single "
                 "left click;2\n",
                 1,
                 {"2 1;1;Single left click;1", "3 -1;1;Single left click;1",
                  "4 -1;1;Single left click;1", "5 invalid", "6 2;2;Single left click;2"}},
        FileCase{"minusTwoIsAPosition",
                 "Number of repeats;1\n1;1;Single left click;1\n-2;1;Single left "
                 "click;1\n2;2;Single left click;2\n",
                 1,
                 {"2 1;1;Single left click;1", "3 -2;1;Single left click;1",
                  "4 2;2;Single left click;2"}},
        FileCase{"negativeDelayEndsTheRead",
                 "1;1;Single left click;-5\n\n2;2;Single left click;2\n",
                 none,
                 {"1 refused 1;1;Single left click;-5"}},
        FileCase{"invalidBeforeRefusal",
                 "x;1;Single left click;-5\n1;-7;Single left click;1\n1;1;Single left click;1\n",
                 none,
                 {"1 invalid", "2 1;-7;Single left click;1", "3 1;1;Single left click;1"}},
        FileCase{"negativePositions",
                 "-1270;-1;Single left click;0\n-0x10;-$1F;Single left click;0\n-2147483648;"
                 "-2;Single left click;0\n-2147483649;0;Single left click;0\n-1.5;0;Single left "
                 "click;0\n0;- 1;Single left click;0\n-5;-5;Single left click;-2\n1;1;Single left "
                 "click;1\n",
                 none,
                 {"1 -1270;-1;Single left click;0", "2 -16;-31;Single left click;0",
                  "3 -2147483648;-2;Single left click;0", "4 invalid", "5 invalid", "6 invalid",
                  "7 refused -5;-5;Single left click;-2"}}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(ClickListWriting, WritesTheStrictFormWithTextsAsHeld) {
    // The second entry holds texts the reader would rewrite: a leading zero, a leading blank,
    // mixed case and a hexadecimal number. The writer must pass them through unchanged.
    const auto lines = clicklist::writeClickList(3, {{"100", "200", "Single left click", "1000"},
                                                     {"007", " 5", "double RIGHT click", "$10"}});
    EXPECT_EQ(lines, (Lines{"Number of repeats;3", "100;200;Single left click;1000",
                            "007; 5;double RIGHT click;$10"}));
    // An empty list still gives the repeat line, and a negative count is written as it stands. The
    // reader takes such a count back, as the case repeatsNegative shows.
    EXPECT_EQ(clicklist::writeClickList(-4, {}), Lines{"Number of repeats;-4"});
}

TEST(ClickListWriting, WhatIsWrittenReadsBackInPlainDecimal) {
    const std::vector<clicklist::EntryTexts> entries = {
        {" 7", "+7", "Single right click", "007"}, {"$7", "0", "DOUBLE left click", "4294967"}};
    const auto contents = clicklist::readClickList(clicklist::writeClickList(9, entries));
    EXPECT_EQ(contents.repeatCount, 9);
    EXPECT_EQ(describe(contents.lines),
              (Lines{"2 7;7;Single right click;7", "3 7;0;DOUBLE left click;4294967"}));
}

TEST(ClickListRunSettings, SettingLinesAndEntriesAtThePointerReadBack) {
    using clicklist::RunSettings;
    // Each line after a repeat line, alone: the settings it makes, or its line reported.
    struct Case {
        const char* line;
        std::optional<RunSettings> settings;  // nothing: the line is invalid
    } cases[] = {
        {"Until stopped;yes", RunSettings{true, 0, 0, 10, 0}},
        {"Delay spread;25", RunSettings{false, 25, 0, 10, 0}},
        {"Position spread;$10", RunSettings{false, 0, 16, 10, 0}},
        {"Hold time;0", RunSettings{false, 0, 0, 0, 0}},
        {"Stop after;90s", RunSettings{false, 0, 0, 10, 90}},
        {"Stop after;2h", RunSettings{false, 0, 0, 10, 7200}},
        {"Stop after;0.5m", RunSettings{false, 0, 0, 10, 30}},
        {"Stop after;1.25h", RunSettings{false, 0, 0, 10, 4500}},
        {"Stop after; 5m", RunSettings{false, 0, 0, 10, 300}},  // blanks may lead, as in a number
        {"Stop after;87840h", RunSettings{false, 0, 0, 10, 316224000}},
        {"\"Hold time\"\t\"40\"", RunSettings{false, 0, 0, 40, 0}},
        {"Until stopped;no", std::nullopt},
        {"Until stopped;", std::nullopt},
        {"Hold time;-1", std::nullopt},
        {"Hold time;20;", std::nullopt},
        {"Hold time;20 ", std::nullopt},
        {"hold time;20", std::nullopt},  // labels are exact
        {"Stop after;5", std::nullopt},
        {"Stop after;0m", std::nullopt},
        {"Stop after;5m ", std::nullopt},
        {"Stop after;0.5s", std::nullopt},
        {"Stop after;0.001m", std::nullopt},
        {"Stop after;87841h", std::nullopt},
        {"Stop after;.5m", std::nullopt},
        {"Delay spread;2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto contents = clicklist::readClickList({"Number of repeats;1", c.line});
        if (c.settings) {
            EXPECT_TRUE(contents.lines.empty());
            EXPECT_EQ(contents.settings, *c.settings);
        } else {
            EXPECT_EQ(describe(contents.lines), Lines{"2 invalid"});
            EXPECT_EQ(contents.settings, RunSettings{});
        }
    }

    // Entries at the pointer and middle clicks; a half-pointer entry is no entry.
    const auto contents = clicklist::readClickList(
        {"Number of repeats;1", "pointer;pointer;Single middle click;0",
         "\"pointer\";\"pointer\";double MIDDLE click;$10", "pointer;5;Single left click;0",
         "Pointer;pointer;Single left click;0", "pointer;pointer;Single left click;-2"});
    EXPECT_EQ(describe(contents.lines),
              (Lines{"2 pointer;pointer;Single middle click;0",
                     "3 pointer;pointer;double MIDDLE click;16", "4 invalid", "5 invalid",
                     "6 refused pointer;pointer;Single left click;-2"}));
}

TEST(ClickListRunSettings, TheWriterAddsOnlyTheSettingsThatDifferFromTheDefaults) {
    const std::vector<clicklist::EntryTexts> entries = {
        {"pointer", "pointer", "Double middle click", "250"}, {"5", "6", "Single left click", "0"}};
    EXPECT_EQ(clicklist::writeClickList(2, entries, {}),
              (Lines{"Number of repeats;2", "pointer;pointer;Double middle click;250",
                     "5;6;Single left click;0"}));
    const clicklist::RunSettings all{true, 15, 4, 25, 5400};
    const Lines written = clicklist::writeClickList(2, entries, all);
    EXPECT_EQ(written,
              (Lines{"Number of repeats;2", "Until stopped;yes", "Delay spread;15",
                     "Position spread;4", "Hold time;25", "Stop after;90m",
                     "pointer;pointer;Double middle click;250", "5;6;Single left click;0"}));
    const auto back = clicklist::readClickList(written);
    EXPECT_EQ(back.settings, all);
    EXPECT_EQ(back.lines.size(), 2u);
    for (const auto& [seconds, text] : {std::pair{1, "1s"}, std::pair{61, "61s"},
                                        std::pair{120, "2m"}, std::pair{86400, "24h"}}) {
        EXPECT_EQ(clicklist::formatDuration(seconds), text);
        EXPECT_EQ(clicklist::parseDuration(text), seconds);
    }
}

}  // namespace
