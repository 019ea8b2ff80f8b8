#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "core/text/Text.h"
#include "tests/unit/FileLimits.h"
#include "tests/unit/ParamName.h"

using namespace pressark;
using text::tryParseInt;

namespace {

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
    EXPECT_EQ(text::parseIntDef(c.text, -77), c.value.value_or(-77)) << '"' << c.text << '"';
}

const std::nullopt_t no = std::nullopt;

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
    EXPECT_EQ(text::substringPos("left", "Single left click"), 8);
    EXPECT_EQ(text::substringPos("left", "SINGLE LEFT CLICK"), 0);
    EXPECT_EQ(text::substringPos("Double", "Double right click"), 1);
    EXPECT_EQ(text::substringPos("x", ""), 0);
}

TEST(Text, FormatsDecimal) {
    EXPECT_EQ(text::formatInt(0), "0");
    EXPECT_EQ(text::formatInt(-8), "-8");
    EXPECT_EQ(text::formatInt(4294967295LL), "4294967295");
}

TEST(Text, SplitsLinesAtEveryLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(text::splitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(text::splitLines("a\r\n"), (V{"a"}));            // a final line end adds nothing
    EXPECT_EQ(text::splitLines("a\r\n\r\n"), (V{"a", ""}));    // one extra line end is a line
    EXPECT_EQ(text::splitLines("a\n\nb"), (V{"a", "", "b"}));  // empty lines inside count
    EXPECT_EQ(text::splitLines(std::string_view("a\nb\0c\nd", 7)), (V{"a", "b"}));
    EXPECT_EQ(text::splitLines(""), V{});
    EXPECT_EQ(text::splitLines("\r\r\n"), (V{"", ""}));
}

TEST(Text, AddsTheDefaultExtensionOnlyToANameWithout) {
    EXPECT_EQ(text::addDefaultExtension("/tmp/list", "csv"), "/tmp/list.csv");
    EXPECT_EQ(text::addDefaultExtension("/tmp/list.txt", "csv"), "/tmp/list.txt");
    EXPECT_EQ(text::addDefaultExtension("/tmp.d/list", "csv"), "/tmp.d/list.csv");
}

class TextFiles : public testing::Test {
  protected:
    void SetUp() override {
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(TextFiles, FailuresNameTheFullPathAndTheSystemReason) {
    const auto missing = (dir / "nope.csv").string();
    try {
        loadLines(missing);
        FAIL() << "no failure";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + missing + "\". No such file or directory");
    }
    const auto noDir = (dir / "no-such-dir" / "x.csv").string();
    try {
        saveLines(noDir, {"a"});
        FAIL() << "no failure";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + noDir + "\". No such file or directory");
    }
}

// --- what loading accepts: a click list file (loadLines) and the settings file (readSmallFile)

const char* const kNotRegular = "It is not a regular file.";
const char* const kOverListLimit = "The file is larger than 256 MB.";
const char* const kOverSettingsLimit = "The file is larger than 1 MB.";

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
// bytes, then a hole up to size: a big file that takes no room.
void writeSparse(const std::string& path, const std::string& bytes, off_t size) {
    writeFile(path, bytes);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}
std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

struct LoadCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // what lies at the path
    std::vector<std::string> lines;  // what loadLines gives when it does not fail
    const char* reason;              // loadLines' open failure; nullptr when it loads
    const char* settingsReason;      // readSmallFile's; nullptr when it reads the bytes
    bool asOrdinaryUser = false;
};
// Names the case in test output, where its bytes would say nothing.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class Loading : public TextFiles, public testing::WithParamInterface<LoadCase> {};

// The message a read failed with, "" when it did not; waited is true when the read had to be
// let out of a FIFO.
template <class Read>
std::string failureOf(const std::string& path, Read read, bool& waited) {
    FifoRescue rescue(path);
    std::string failure;
    try {
        read();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    waited = rescue.stop();
    return failure;
}

TEST_P(Loading, ReadsOnlyARegularFileOfBoundedSizeUpToItsFirstNul) {
    const LoadCase& c = GetParam();
    const std::string path = (dir / "list.csv").string();
    c.make(path);
    const std::string bytes = c.settingsReason ? "" : read(path);
    std::optional<AsOrdinaryUser> user;
    if (c.asOrdinaryUser && !user.emplace().active())
        GTEST_SKIP() << "root cannot take another file system identity here";
    const std::string cannotOpen = "Cannot open file \"" + path + "\". ";

    std::vector<std::string> lines;
    bool waited = false;
    EXPECT_EQ(failureOf(
                  path, [&] { lines = loadLines(path); }, waited),
              c.reason ? cannotOpen + c.reason : "");
    EXPECT_FALSE(waited) << "loading waited for a writer";
    if (!c.reason) {
        EXPECT_EQ(lines, c.lines);
    }

    std::optional<std::string> settingsBytes;
    EXPECT_EQ(failureOf(
                  path, [&] { settingsBytes = realFiles().readSmallFile(path); }, waited),
              c.settingsReason ? cannotOpen + c.settingsReason : "");
    EXPECT_FALSE(waited) << "reading the settings waited for a writer";
    if (!c.settingsReason) {
        EXPECT_EQ(settingsBytes, bytes);
    }
}

constexpr off_t kMiB = 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Table, Loading,
    testing::Values(
        LoadCase{"RegularFile",
                 [](const std::string& p) {
                     writeFile(p, "Number of repeats;3\r\n1;2;Double left click;0");
                 },
                 {"Number of repeats;3", "1;2;Double left click;0"},
                 nullptr,
                 nullptr},
        // CR LF split between two reads is still one line end.
        LoadCase{"LineEndsAcrossReads",
                 [](const std::string& p) { writeFile(p, repeated("x\r\n", 300000)); },
                 std::vector<std::string>(300000, "x"), nullptr, nullptr},
        LoadCase{"NulEndsTheText",
                 [](const std::string& p) { writeFile(p, std::string("a\r\nb\0c\r\nd", 9)); },
                 {"a", "b"},
                 nullptr,
                 nullptr},
        // A FIFO without a writer would hold the window for ever.
        LoadCase{"Fifo",
                 [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                 {},
                 kNotRegular,
                 kNotRegular},
        LoadCase{"LinkToDevZero",
                 [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                 {},
                 kNotRegular,
                 kNotRegular},
        LoadCase{"Directory",
                 [](const std::string& p) { std::filesystem::create_directory(p); },
                 {},
                 "Is a directory",
                 "Is a directory"},
        // A file of the limit's size loads: the hole reads as NULs, and the first ends it.
        LoadCase{"AtTheListLimit",
                 [](const std::string& p) { writeSparse(p, "a\r\n", 256 * kMiB); },
                 {"a"},
                 nullptr,
                 kOverSettingsLimit},
        LoadCase{"OverTheListLimit",
                 [](const std::string& p) { writeSparse(p, "a\r\n", 256 * kMiB + 1); },
                 {},
                 kOverListLimit,
                 kOverSettingsLimit},
        LoadCase{"OverTheSettingsLimit",
                 [](const std::string& p) { writeSparse(p, "[Hotkeys]\n", kMiB + 1); },
                 {"[Hotkeys]"},
                 nullptr,
                 kOverSettingsLimit},
        LoadCase{"Unreadable",
                 [](const std::string& p) {
                     writeFile(p, "a\r\n");
                     std::filesystem::permissions(p, std::filesystem::perms::none);
                 },
                 {},
                 "Permission denied",
                 "Permission denied",
                 true}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

}  // namespace
