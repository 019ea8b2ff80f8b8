// The settings in the main window: the stored position, the check box, and the close that
// writes the file.
#include <fstream>
#include <iterator>

#include <QScreen>

#include "HotKeyEdit.h"
#include "LocalOptions.h"
#include "MainWindowFixture.h"

namespace {

using Rows = std::vector<std::string>;

// Tests how the window takes its settings from the ini file and gives them back. Each test
// prepares the ini path before open(), since the window reads it while starting, then compares the
// window, its options and the file's text around close().
class WindowSettings : public MainWindowTest {
  protected:
    std::string ini() { return (dir / "pressark.ini").string(); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // open() reads it.
    void writeIni(const std::string& text) { std::ofstream(ini(), std::ios::binary) << text; }
    std::string readIni() {
        std::ifstream in(ini(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(WindowSettings, AStoredPositionIsUsedOnlyWhenItsCornerIsOnTheScreen) {
    struct Case {
        int x, y;
        bool used;
    } cases[] = {
        {0, 0, true},     {100, 50, true},  {1919, 1079, true}, {1920, 0, false},
        {0, 1080, false}, {100, -5, false}, {-8, 100, false},   {-1, -1, false},
    };
    for (const auto& c : cases) {
        writeIni("[General]\nStartX=" + std::to_string(c.x) + "\nStartY=" + std::to_string(c.y) +
                 "\n");
        open();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // On the 1920 by 1080 screen the cases imply, a 553 by 432 window is centred at (683,
        // 324).
        const QPoint centred(screen.x() + (screen.width() - 553) / 2,
                             screen.y() + (screen.height() - 432) / 2);
        EXPECT_EQ(w().pos(), c.used ? QPoint(c.x, c.y) : centred) << c.x << "," << c.y;
        // open() builds the new window before it drops the old one, so without this two would
        // exist at once.
        window.reset();
    }
}

TEST_F(WindowSettings, StoredValuesReachTheControlsAndTheCloseWritesThemBack) {
    writeIni(
        "; mine\n"
        "[Hotkeys]\nStart=Ctrl+F7\nStop=\n"
        "[General]\nMinimizeOnStart=1\nStartX=30\nStartY=40\n");
    open();
    // Ctrl is 0x4000 and F7 is 0x76. Capture is absent from the file, so HotKey3 falls back to F9,
    // 0x78.
    EXPECT_EQ(w().HotKey1->value(), 0x4076);
    EXPECT_EQ(w().HotKey2->value(), 0);
    EXPECT_EQ(w().HotKey3->value(), 0x78);
    EXPECT_FALSE(w().minimizeOnStartCheckBox->isChecked()) << "ticked only when shown";
    w().show();
    EXPECT_TRUE(w().minimizeOnStartCheckBox->isChecked());

    w().minimizeOnStartCheckBox->setChecked(false);
    EXPECT_FALSE(w().options()->minimizeOnStart);
    EXPECT_EQ(readIni().find("MinimizeOnStart=0"), std::string::npos) << "written only on close";

    w().move(70, 80);
    EXPECT_TRUE(w().close());
    // The comment line and the empty Stop survive, and the missing Capture is added to its
    // section.
    EXPECT_EQ(readIni(),
              "; mine\n[Hotkeys]\nStart=Ctrl+F7\nStop=\nCapture=F9\n[General]\nMinimizeOnStart=0\n"
              "StartX=70\nStartY=80\n");
}

TEST_F(WindowSettings, ACloseThatCannotWriteTheSettingsIsAbandoned) {
    std::filesystem::create_directory(ini());  // the settings file's place is taken by a folder
    open();
    w().show();
    EXPECT_FALSE(w().close());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(fake.boxes, Rows{"failure Ombrix Pressark: Unable to write to " + ini() + "."});

    std::filesystem::remove(ini());
    // Cleared so that the check below sees only boxes from the second close.
    fake.boxes.clear();
    EXPECT_TRUE(w().close()) << "a later close tries again";
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_NE(readIni().find("StartX="), std::string::npos);
}

}  // namespace
