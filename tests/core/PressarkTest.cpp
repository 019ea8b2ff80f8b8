// The program's start and close with its window: the version, the stored position, the
// check box, and the close that writes the settings file.
#include "core/settings/Settings.h"
#include "core/view/Layout.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;

namespace {

// Starts with a stored place: the window stands there when it is used, and is centred when not.
class StoredPlace : public WindowSettings {
  protected:
    void expectStoredPlace(int x, int y, bool used) {
        writeIni("[General]\nStartX=" + std::to_string(x) + "\nStartY=" + std::to_string(y) + "\n");
        start();
        EXPECT_EQ(view.centred, !used) << x << "," << y;
        if (used) {
            EXPECT_EQ(view.at.x, x);
            EXPECT_EQ(view.at.y, y);
        }
        end();
    }
};

TEST_F(WindowSettings, StartShowsTheInstallationsVersionAndReadsItsSettingsFile) {
    writeIni("[Hotkeys]\nCapture=Alt+F2\n");
    start();
    EXPECT_EQ(view.version, "Version " + fake.programVersion());
    EXPECT_EQ(app().settings().path(), ini());
    EXPECT_EQ(view.hotkeys[2], 0x8071);
}

TEST_F(StoredPlace, AStoredPositionIsUsedOnlyWhenItsCornerIsOnTheScreen) {
    struct Case {
        int x, y;
        bool used;
    } cases[] = {
        {0, 0, true},     {100, 50, true},  {1919, 1079, true}, {1920, 0, false},
        {0, 1080, false}, {100, -5, false}, {-8, 100, false},   {-1, -1, false},
    };
    for (const auto& c : cases) expectStoredPlace(c.x, c.y, c.used);
}

// A stored place on any monitor still there is used; one on none (a gap of the layout, a
// monitor gone) centres the window on the primary.
TEST_F(StoredPlace, AStoredPositionCountsOnEveryMonitorOfTheDesktop) {
    // The desktop's 0,0 is the left monitor's corner; the primary at 1280,0 and a smaller
    // monitor above it.
    fake.screenCorner = platform::PixelPoint{1280, 600};
    fake.monitorRects = {{0, 0, 1920, 1080}, {-1280, -600, 1280, 1024}, {0, -600, 800, 600}};
    struct Case {
        int x, y;
        bool used;
    } cases[] = {
        {1280, 600, true}, {300, 200, true},   {0, 0, true},     {1279, 1023, true},
        {1500, 0, true},   {2079, 599, true},  {2080, 0, false}, {300, 1024, false},
        {-1, 0, false},    {3200, 600, false},
    };
    for (const auto& c : cases) expectStoredPlace(c.x, c.y, c.used);
}

// On X11 any monitor can be the primary one: here the desktop's 0,0 is on another monitor left
// of it, and the window's place counts from the desktop's corner.
TEST_F(StoredPlace, AStoredPositionCountsOnAPrimaryScreenAwayFromTheDesktopsCorner) {
    fake.screenCorner = platform::PixelPoint{1280, 0};
    fake.screenWidth = 1920;
    fake.screenHeight = 1080;
    struct Case {
        int x, y;
        bool used;
    } cases[] = {
        {1280, 0, true},  {3199, 1079, true}, {1500, 200, true},   {300, 200, false},
        {1279, 0, false}, {3200, 0, false},   {1500, 1080, false},
    };
    for (const auto& c : cases) expectStoredPlace(c.x, c.y, c.used);
}

TEST_F(WindowSettings, StoredValuesReachTheControlsAndTheCloseWritesThemBack) {
    writeIni(
        "; mine\n"
        "[Hotkeys]\nStart=Ctrl+F7\nStop=\n"
        "[General]\nMinimizeOnStart=1\nStartX=30\nStartY=40\n");
    start();
    EXPECT_EQ(view.hotkeys[0], 0x4076);
    EXPECT_EQ(view.hotkeys[1], 0);
    EXPECT_EQ(view.hotkeys[2], 0x78);
    EXPECT_FALSE(view.minimizeOnStart) << "ticked only when shown";
    view.showNormal();
    EXPECT_TRUE(view.minimizeOnStart);

    view.setMinimizeOnStartChecked(false);
    EXPECT_FALSE(app().settings().minimizeOnStart);
    EXPECT_EQ(readIni().find("MinimizeOnStart=0"), std::string::npos) << "written only on close";

    view.moveTo({70, 80});
    view.closeWindow();
    EXPECT_EQ(readIni(),
              "; mine\n[Hotkeys]\nStart=Ctrl+F7\nStop=\nCapture=F9\n[General]\nMinimizeOnStart=0\n"
              "StartX=70\nStartY=80\n");
}

// A fresh install has no settings folder yet, and the note that the hotkey notice was shown is
// its first write: the write makes the folder, so the next start shows no notice. A note that
// cannot be written is reported.
TEST_F(WindowSettings, TheFirstWriteOfAFreshInstallMakesTheSettingsFolder) {
    using Lines = std::vector<std::string>;
    fake.hotkeysUnavailable = "No global hotkeys here.";
    const auto folder = dir / "config" / "pressark";
    start(folder / "pressark");
    EXPECT_EQ(fake.boxes, Lines{"warning: No global hotkeys here."});
    EXPECT_TRUE(std::filesystem::exists(folder / "pressark.ini"));
    fake.boxes.clear();
    start(folder / "pressark");
    EXPECT_EQ(fake.boxes, Lines{}) << "the notice came again";

    std::ofstream(dir / "taken") << "a file where the folder would be";
    fake.boxes.clear();
    start(dir / "taken" / "pressark");
    ASSERT_EQ(fake.boxes.size(), 2u);
    const std::string failure = std::string("failure ") + view::kApplicationTitle +
                                ": Unable to write to " +
                                (dir / "taken" / "pressark.ini").string() + ". ";
    EXPECT_EQ(fake.boxes[0].substr(0, failure.size()), failure) << fake.boxes[0];
    EXPECT_EQ(fake.boxes[1], "warning: No global hotkeys here.");
}

}  // namespace
