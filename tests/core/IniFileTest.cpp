// The INI reader and writer: names without case, absent and empty keys, and a write that keeps
// everything else in the file.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/IniFile.h"

using namespace pressark;

namespace {

using settings::iniReadValue;
using settings::iniWriteValue;

// Both tests lean on the oddities here: a padded section name and key, a quoted value, an empty
// value, a commented-out key, "start" in two sections, and no line break after the last line.
const std::string kForeign =
    "; written by hand\r\n"
    "[other]\r\n"
    "start=keep me\r\n"
    "\r\n"
    "[ HOTKEYS ]\r\n"
    "  START =  \"Ctrl+F1\"  \r\n"
    "Stop=\r\n"
    ";Capture=F1\r\n"
    "\r\n"
    "[Extra]\r\n"
    "x=1";

TEST(IniText, NamesMatchWithoutCaseAndAbsentDiffersFromEmpty) {
    EXPECT_EQ(iniReadValue(kForeign, "Hotkeys", "Start"), "Ctrl+F1");
    EXPECT_EQ(iniReadValue(kForeign, "hotkeys", "STOP"), "");
    EXPECT_EQ(iniReadValue(kForeign, "Hotkeys", "Capture"), std::nullopt) << "a comment is no key";
    EXPECT_EQ(iniReadValue(kForeign, "Other", "Start"), "keep me");
    EXPECT_EQ(iniReadValue(kForeign, "General", "Start"), std::nullopt);
    EXPECT_EQ(iniReadValue(kForeign, "Extra", "x"), "1");
    EXPECT_EQ(iniReadValue("Start=F1\n[Hotkeys]\n", "Hotkeys", "Start"), std::nullopt)
        << "keys before the first section belong to none";
    // [a] matches [A], yet the search ends with the first of them, so j in the second is not
    // found.
    EXPECT_EQ(iniReadValue("[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "j"), std::nullopt)
        << "the first section counts";
}

TEST(IniText, WritingOneKeyKeepsEverythingElse) {
    // The existing line is rewritten in place: it keeps the file's spelling START but loses its
    // indent, spaces and quotes.
    std::string text = iniWriteValue(kForeign, "hotkeys", "Start", "F7");
    // The commented line is no match, so a new key goes in after it, ahead of the blank line that
    // closes the section.
    text = iniWriteValue(text, "Hotkeys", "Capture", "F9");
    text = iniWriteValue(text, "General", "StartX", "-8");
    // Extra is no longer last, so y must land before the blank line and [General] added by the
    // previous write.
    text = iniWriteValue(text, "Extra", "y", "2");
    EXPECT_EQ(text,
              "; written by hand\r\n"
              "[other]\r\n"
              "start=keep me\r\n"
              "\r\n"
              "[ HOTKEYS ]\r\n"
              "START=F7\r\n"
              "Stop=\r\n"
              ";Capture=F1\r\n"
              "Capture=F9\r\n"
              "\r\n"
              "[Extra]\r\n"
              "x=1\r\n"
              "y=2\r\n"
              "\r\n"
              "[General]\r\n"
              "StartX=-8\r\n");
}

TEST(IniText, AFileWrittenFromNothing) {
    std::string text;
    // With no line ends to follow, the writer uses \n, and no blank line precedes the first
    // section.
    for (const char* key : {"Start", "Stop"}) text = iniWriteValue(text, "Hotkeys", key, "F1");
    text = iniWriteValue(text, "General", "StartX", "");
    EXPECT_EQ(text, "[Hotkeys]\nStart=F1\nStop=F1\n\n[General]\nStartX=\n");
    EXPECT_EQ(iniReadValue(text, "General", "StartX"), "");
}

}  // namespace
