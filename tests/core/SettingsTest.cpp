// settings::Settings on a real file: the defaults, each value's reading rules and the form it
// is written back in.
#include <gtest/gtest.h>

#include "core/settings/Settings.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;

namespace {

namespace fs = std::filesystem;

// Loads settings from a real file, saves them and compares the text. The constructor reads the
// file or falls back to defaults without creating it, and only a save writes. The table then
// passes single stored lines through one load and save, so each expected line shows both how a
// value was understood and its written form.
TEST_F(Settings, NoFileGivesTheDefaultsAndTheFirstSaveWritesAllSixKeys) {
    settings::Settings options(ini, files);
    EXPECT_EQ(options.startHotkey, 0x76);
    EXPECT_EQ(options.stopHotkey, 0x77);
    EXPECT_EQ(options.captureHotkey, 0x78);
    EXPECT_FALSE(options.minimizeOnStart);
    EXPECT_EQ(options.startX, -1);
    EXPECT_EQ(options.startY, -1);
    EXPECT_FALSE(fs::exists(ini)) << "reading creates nothing";
    // A negative position is stored as it is; saving does not check it against the screen.
    options.startX = -8;
    options.startY = 20;
    options.minimizeOnStart = true;
    options.save();
    EXPECT_EQ(read(),
              "[Hotkeys]\nStart=F7\nStop=F8\nCapture=F9\n\n"
              "[General]\nMinimizeOnStart=1\nStartX=-8\nStartY=20\n");
}

TEST_F(Settings, StoredValuesAreReadByTheirRulesAndWrittenBackInTheirForm) {
    // An unreadable hotkey becomes no hotkey, not the default F7, while an unreadable position
    // becomes the default -1. 0xFFFFFFFF also gives -1, but as its 32-bit value. Any nonzero
    // number ticks the check box.
    struct Case {
        const char* line;  // in [Hotkeys] for Start, else [General]
        const char* key;
        const char* written;  // the key's line after save
    } cases[] = {
        {"Start=", "Start", "Start="},
        {"Start=ctrl+f7", "Start", "Start=Ctrl+F7"},
        {"Start=^F7", "Start", "Start=Ctrl+F7"},
        {"Start=Alt+Shift+F7", "Start", "Start=Shift+Alt+F7"},
        {"Start=Shift+", "Start", "Start="},
        {"Start=Hyper", "Start", "Start="},
        {"MinimizeOnStart=2", "MinimizeOnStart", "MinimizeOnStart=1"},
        {"MinimizeOnStart=-1", "MinimizeOnStart", "MinimizeOnStart=1"},
        {"MinimizeOnStart=yes", "MinimizeOnStart", "MinimizeOnStart=0"},
        {"MinimizeOnStart=", "MinimizeOnStart", "MinimizeOnStart=0"},
        {"StartX=0x64", "StartX", "StartX=100"},
        {"StartX=$64", "StartX", "StartX=100"},
        {"StartX=abc", "StartX", "StartX=-1"},
        {"StartX=2147483648", "StartX", "StartX=-1"},
        {"StartX=-8", "StartX", "StartX=-8"},
        {"StartX=0xFFFFFFFF", "StartX", "StartX=-1"},
    };
    for (const auto& c : cases) {
        const bool hotkey = std::string(c.key) == "Start";
        write(std::string(hotkey ? "[Hotkeys]\n" : "[General]\n") + c.line + "\n");
        settings::Settings(ini, files).save();
        // The line end is part of the search, so an expected "Start=" is not satisfied by
        // "Start=F7".
        EXPECT_NE(read().find(std::string(c.written) + "\n"), std::string::npos)
            << c.line << " gave:\n"
            << read();
    }
}

}  // namespace
