/*
 * Checks the integer parser, the small text helpers, and the saving and loading of line files. One
 * table of texts drives the parameterized parser test, which holds the optional-returning parser
 * and the one with a default to the same expectations. The file tests share a fixture that makes a
 * directory before each test and removes it with its contents afterwards. They compare raw bytes
 * as well as loaded lines, so a wrong line end cannot hide behind a matching reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FileLimits.h"
#include "Text.h"

using platform::tryParseInt;

namespace {

// An empty value means that the text must be refused, which is different from a text that parses
// to 0.
struct ParseCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class IntegerParse : public testing::TestWithParam<ParseCase> {};

TEST_P(IntegerParse, FollowsTheSyntax) {
    const auto& c = GetParam();
    EXPECT_EQ(tryParseInt(c.text), c.value) << '"' << c.text << '"';
    // No row of the table has -77 as its value, so getting it back proves that the default was
    // used.
    EXPECT_EQ(platform::parseIntDef(c.text, -77), c.value.value_or(-77)) << '"' << c.text << '"';
}

const std::nullopt_t no = std::nullopt;

// Decimal texts must fit a signed 32-bit value, so 2147483648 is refused. Hexadecimal texts may
// use all 32 bits and are taken as a bit pattern: $FFFFFFFF gives -1, and $100000000 is refused
// because it needs a 33rd bit. Leading spaces and a single sign are accepted, also before a prefix
// (-$10 is -16), but a trailing space or a leading tab is not.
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
                    ParseCase{"1.5", no}, ParseCase{"00x1F", no}, ParseCase{"1e3", no}));

TEST(Text, TrimRemovesControlAndBlankBytesAtBothEnds) {
    EXPECT_EQ(platform::trim(" \t\r\nStop; Capture; \x01"), "Stop; Capture;");
    EXPECT_EQ(platform::trim("   "), "");
    EXPECT_EQ(platform::trim("a b"), "a b");
}

TEST(Text, SubstringPositionIsOneBasedAndCaseExact) {
    // The match starts at the eighth character; 0 is left free to mean "not found".
    EXPECT_EQ(platform::substringPos("left", "Single left click"), 8);
    EXPECT_EQ(platform::substringPos("left", "SINGLE LEFT CLICK"), 0);
    EXPECT_EQ(platform::substringPos("Double", "Double right click"), 1);
    EXPECT_EQ(platform::substringPos("x", ""), 0);
}

TEST(Text, FormatsDecimal) {
    EXPECT_EQ(platform::formatInt(0), "0");
    EXPECT_EQ(platform::formatInt(-8), "-8");
    // This is the largest unsigned 32-bit value, which a signed 32-bit parameter could not carry.
    EXPECT_EQ(platform::formatInt(4294967295LL), "4294967295");
}

TEST(Text, SplitsLinesAtEveryLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(platform::splitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(platform::splitLines("a\r\n"), (V{"a"}));            // a final line end adds nothing
    EXPECT_EQ(platform::splitLines("a\r\n\r\n"), (V{"a", ""}));    // one extra line end is a line
    EXPECT_EQ(platform::splitLines("a\n\nb"), (V{"a", "", "b"}));  // empty lines inside count
    // The explicit length of 7 keeps the zero byte inside the view. Splitting stops there, so "c"
    // and "d" do not appear.
    EXPECT_EQ(platform::splitLines(std::string_view("a\nb\0c\nd", 7)), (V{"a", "b"}));
    EXPECT_EQ(platform::splitLines(""), V{});
    // The first CR ends one empty line, and the CR LF after it counts as a single end for the
    // second.
    EXPECT_EQ(platform::splitLines("\r\r\n"), (V{"", ""}));
}

TEST(Text, AddsTheDefaultExtensionOnlyToANameWithout) {
    EXPECT_EQ(platform::addDefaultExtension("/tmp/list", "csv"), "/tmp/list.csv");
    EXPECT_EQ(platform::addDefaultExtension("/tmp/list.txt", "csv"), "/tmp/list.txt");
    // The dot belongs to the directory, so the name itself still has no extension.
    EXPECT_EQ(platform::addDefaultExtension("/tmp.d/list", "csv"), "/tmp.d/list.csv");
}

class TextFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() /
              ("pressark-toolkit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
};

TEST_F(TextFiles, SaveWritesCrLfAfterEveryLineAndLoadReadsItBack) {
    const auto path = (dir / "list.csv").string();
    saveLines(path, {"Number of repeats;3", "100;200;Single left click;1000"});
    EXPECT_EQ(read(path), "Number of repeats;3\r\n100;200;Single left click;1000\r\n");
    EXPECT_EQ(loadLines(path),
              (std::vector<std::string>{"Number of repeats;3", "100;200;Single left click;1000"}));
    // Replacing leaves no temporary file behind.
    saveLines(path, {"x"});
    EXPECT_EQ(read(path), "x\r\n");
    // Counts all entries of the directory: a leftover temporary file would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(TextFiles, FailuresNameTheFullPathAndTheSystemReason) {
    const auto missing = (dir / "nope.csv").string();
    try {
        loadLines(missing);
        FAIL() << "no failure";
    } catch (const platform::Failure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + missing + "\". No such file or directory");
    }
    // Here the parent directory is missing, so the file cannot even be created.
    const auto noDir = (dir / "no-such-dir" / "x.csv").string();
    try {
        saveLines(noDir, {"a"});
        FAIL() << "no failure";
    } catch (const platform::Failure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + noDir + "\". No such file or directory");
    }
}

}  // namespace
