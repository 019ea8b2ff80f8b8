// settings::Settings on a real file: the defaults, each value's reading rules and the form it
// is written back in, and a save that would grow the file past what is read back.
#include <gtest/gtest.h>

#include "core/settings/Settings.h"
#include "core/text/Text.h"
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

// A file of exactly the most that is read: a save that keeps its size replaces it; one that
// would grow it is refused and leaves it as it was, still read.
TEST_F(Settings, ASaveNeverWritesAFileLargerThanTheProgramReads) {
    const std::size_t limit = platform::Files::kSmallFileLimit;
    const std::string keys =
        "[Hotkeys]\nStart=F7\nStop=F8\nCapture=F9\n[General]\n"
        "MinimizeOnStart=0\nStartX=-1\nStartY=-1\n";
    const std::string comment = "; " + std::string(limit - keys.size() - 3, 'x') + "\n";
    write(comment + keys);
    ASSERT_EQ(read().size(), limit);

    settings::Settings options(ini, files);
    options.save();
    EXPECT_EQ(read(), comment + keys) << "the same values, the same size";
    options.startX = 100;
    try {
        options.save();
        FAIL() << "a save grew the file past what is read";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini +
                                             ". The file would be larger than 1 MB, more than "
                                             "Pressark reads back.");
    }
    EXPECT_EQ(read(), comment + keys);
    EXPECT_EQ(files.readSmallFile(ini), comment + keys);
    options.startX = 1;  // the same length as -1
    options.save();
    EXPECT_EQ(settings::Settings(ini, files).startX, 1);
}

}  // namespace
