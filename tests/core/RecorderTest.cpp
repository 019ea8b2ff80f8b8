// Advanced capture with the fake hook on virtual time: captured presses into entries, and
// the toggle's states.
#include <functional>

#include "tests/core/CoreFixture.h"

using namespace pressark;

using Rows = std::vector<std::string>;

namespace {

// Runs the recorder inside a started program against a fake platform whose clock is a plain
// number, so pauses of minutes cost no time. A test starts the program, toggles the capture, feeds
// presses with set time stamps and compares the resulting list rows as text. A row reads number,
// x, y, click kind, delay and, for a captured entry, the time of its last press. The newest
// captured entry holds a delay of 1000 until the next press replaces it with the measured pause.
// The later tests follow the hook through refusal, loss and removal, reading handles and log lines
// from the same fake.
constexpr platform::MouseButton L = platform::MouseButton::Left;
constexpr platform::MouseButton R = platform::MouseButton::Right;
constexpr platform::MouseButton M = platform::MouseButton::Middle;
constexpr const char* kBadCoordinates = "error: You have introduced invalid coordinates!";

}  // namespace

// Adds the capture's own steps to the common fixture. The tests go through the button, so the
// toggle's choice between start and stop is tested along with the recorder.
class CaptureTest : public CoreTest {
  protected:
    void toggle() { clickButton(Command::ToggleCapture); }
    // A press seen by the hook at virtual time ms (the event carries that time stamp).
    void press(std::uint64_t ms, platform::MouseButton button, std::int32_t x, std::int32_t y) {
        // The clock must be set before the press is recorded, because the recorded event takes its
        // time from it.
        fake.now = ms;
        fake.recordPress(button, x, y);
    }
    // What the button offers, the flag, the handle, caption and colour in one line.
    std::string captureState() {
        // The offer and the flag are shown apart because they can differ: after a refused start
        // the button offers stop while capturing is 0.
        const capture::Recorder& r = app().recorder();
        return std::string(r.captureButtonOffersStop() ? "offers=stop" : "offers=start") +
               " capturing=" + std::to_string(r.capturing()) +
               " handle=" + std::to_string(r.hookHandle()) + " " + view.captureCaption + " " +
               colour(view.captureColour);
    }
    static std::string colour(view::Colour c) {
        // Eight bytes hold the sign, six hex digits and the closing null, as long as each channel
        // stays below 256.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
        return text;
    }
    // The lost-hook notice when no hook is there to lose (the system may still send one).
    void postCancelNotice() {
        // Calls the recorder directly, since the fake has no installed hook whose loss it could
        // report.
        app().recorder().onHookLost();
        settle();
    }
};

TEST_F(CaptureTest, PressesJoinAndMeasureOnTheirOwnTimeStamps) {
    struct Press {
        std::uint64_t t;
        platform::MouseButton button;
        std::int32_t x, y;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        Rows rows;
    } cases[] = {
        {"the first press", {{1000, L, 10, 20}}, {"1|10|20|Single left click|1000|1000"}},
        {"a 150 ms pair, then 100 ms later",
         {{1000, L, 10, 20}, {1150, L, 30, 40}, {1250, L, 50, 60}},
         {"1|10|20|Double left click|100|1150", "2|50|60|Single left click|1000|1250"}},
        {"four presses 100 ms apart",
         {{1000, L, 1, 1}, {1100, L, 2, 2}, {1200, L, 3, 3}, {1300, L, 4, 4}},
         {"1|1|1|Double left click|100|1100", "2|3|3|Double left click|1000|1300"}},
        {"left then right",
         {{1000, L, 1, 1}, {1150, R, 2, 2}},
         {"1|1|1|Single left click|150|1000", "2|2|2|Single right click|1000|1150"}},
        {"middle presses: a pair, then one beside a left one",
         {{1000, M, 7, 8}, {1100, M, 9, 9}, {1300, M, 3, 3}, {1400, L, 3, 3}},
         {"1|7|8|Double middle click|200|1100", "2|3|3|Single middle click|100|1300",
          "3|3|3|Single left click|1000|1400"}},
        {"a right pair",
         {{1000, R, 7, 8}, {1199, R, 9, 9}},
         {"1|7|8|Double right click|1000|1199"}},
        {"exactly 200 ms",
         {{1000, L, 1, 1}, {1200, L, 1, 1}},
         {"1|1|1|Single left click|200|1000", "2|1|1|Single left click|1000|1200"}},
        {"ten minutes",
         {{1000, L, 1, 1}, {601000, L, 2, 2}},
         {"1|1|1|Single left click|600000|1000", "2|2|2|Single left click|1000|601000"}},
        {"press times above 2^31",
         {{3000000000u, L, 1, 1}, {3000000150u, L, 2, 2}, {3000000400u, R, 3, 3}},
         {"1|1|1|Double left click|250|3000000150", "2|3|3|Single right click|1000|3000000400"}},
        {"the tick count wraps",
         {{4294967000u, L, 1, 1}, {(1ull << 32) + 500, L, 2, 2}},
         {"1|1|1|Single left click|796|4294967000", "2|2|2|Single left click|1000|500"}},
        // A press at tick 0 has no press time: the next is neither joined nor measured.
        {"a press at tick 0",
         {{0, L, 1, 1}, {100, L, 2, 2}},
         {"1|1|1|Single left click|1000", "2|2|2|Single left click|1000|100"}},
        // Left of or above the primary display: a monitor there, joined and measured as any.
        {"negative coordinates",
         {{1000, L, -1270, 5}, {1100, L, -1268, 6}, {1400, R, 5, -1}},
         {"1|-1270|5|Double left click|300|1100", "2|5|-1|Single right click|1000|1400"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        toggle();
        for (const auto& p : c.presses) press(p.t, p.button, p.x, p.y);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(fake.boxes, Rows{});
        fake.boxes.clear();
        end();
    }
}

// The typed entry keeps its delay of 300 and its row has no sixth field. Without a time there is
// nothing to measure from, so the captured press simply starts a new entry.
TEST_F(CaptureTest, EntriesWithoutAPressTimeAreNeitherJoinedNorMeasured) {
    start();
    add("5", "5", "Single left click", "300");  // typed, no press time
    toggle();
    press(1000, L, 6, 6);
    EXPECT_EQ(rows(), (Rows{"1|5|5|Single left click|300", "2|6|6|Single left click|1000|1000"}));
}

// The pause runs from press to press, across the stop and the second start: 50000 - 1000 = 49000.
// Counted from the second start it would be 10000.
TEST_F(CaptureTest, AnEarlierCapturesLastEntryMeasuresTheWholePause) {
    start();
    toggle();
    press(1000, L, 1, 1);
    toggle();
    fake.now = 40000;
    toggle();
    press(50000, R, 2, 2);
    EXPECT_EQ(rows(),
              (Rows{"1|1|1|Single left click|49000|1000", "2|2|2|Single right click|1000|50000"}));
}

TEST_F(CaptureTest, DeletingTheLastEntryMakesTheOneBeforeItTheReference) {
    start();
    toggle();
    press(1000, L, 1, 1);
    press(2000, R, 2, 2);
    // Rows are selected from 0, so this is the second entry, the right click at 2000.
    list().selectRow(1);
    settle();
    clickButton(Command::DeleteEntry);
    // The delay is 2100 - 1000 = 1100. Measuring from the deleted press would give 100.
    press(2100, L, 3, 3);  // measured from row 1's press, and not joined to it
    EXPECT_EQ(rows(),
              (Rows{"1|1|1|Single left click|1100|1000", "2|3|3|Single left click|1000|2100"}));
}

TEST_F(CaptureTest, PressesRecordedBeforeTheStopAreEntriesOfThisCapture) {
    // The press on the stop button itself is recorded before the button's click ends the
    // capture, and the program may read it only while the hook is being removed.
    start();
    toggle();
    press(1000, L, 1, 1);
    fake.now = 1500;
    // The press is left waiting in the fake, so it reaches the list only if the stop still
    // collects it. It then closes the first entry's delay: 1500 - 1000 = 500.
    fake.recordPressUnread(L, 237, 182);
    toggle();
    EXPECT_EQ(rows(),
              (Rows{"1|1|1|Single left click|500|1000", "2|237|182|Single left click|1000|1500"}));
    EXPECT_FALSE(fake.hookInstalled());

    // The same through the capture hotkey.
    toggle();
    fake.now = 2000;
    fake.recordPressUnread(R, 5, 5);
    // 0x78 is F9, the default capture hotkey, which here takes the stop branch because a capture
    // is running.
    EXPECT_TRUE(fake.pressHotkey(0x78));
    settle();
    EXPECT_EQ(rows().back(), "3|5|5|Single right click|1000|2000");
    EXPECT_EQ(app().recorder().capturing(), false);
}

TEST_F(CaptureTest, ACapturedClickIsValidatedLikeATypedEntryAndStampedWithTheTickCount) {
    start();
    fake.now = 777;
    EXPECT_FALSE(app().recorder().addCapturedClick({"1", "-1.5", "Single left click", "1000"}));
    EXPECT_FALSE(app().recorder().addCapturedClick({"1", "1", "Single left click", "x"}));
    EXPECT_TRUE(app().recorder().addCapturedClick({"0x1F", "+2", "anything", "0"}));
    EXPECT_EQ(fake.boxes,
              (Rows{kBadCoordinates, "error: You have introduced an invalid delay time!"}));
    EXPECT_EQ(rows(), Rows{"1|0x1F|+2|anything|0|777"});
}

TEST_F(CaptureTest, TheFourStatesAndACancelNoticeInEach) {
    struct Case {
        const char* name;
        std::function<void()> enter;
        std::string entered;
        std::string afterCancel;
        std::string stopLog;  // what the toggle's stop branch unhooks
    } cases[] = {
        {"Idle", [] {}, "offers=start capturing=0 handle=0 Start advanced capture #0000ff",
         "offers=start capturing=0 handle=0 Start advanced capture #0000ff", ""},
        {"Capturing", [this] { toggle(); },
         "offers=stop capturing=1 handle=1 Stop advanced capture #ff0000",
         "offers=stop capturing=1 handle=2 Stop advanced capture #ff0000", "unhook 2"},
        {"Start refused",
         [this] {
             fake.refuseHook = true;
             toggle();
             fake.refuseHook = false;
         },
         "offers=stop capturing=0 handle=0 Stop advanced capture #ff0000",
         "offers=stop capturing=0 handle=0 Stop advanced capture #ff0000", "unhook 0"},
        {"Hook lost",
         [this] {
             toggle();
             fake.refuseHook = true;
             fake.cancelHook();
             settle();
             fake.refuseHook = false;
         },
         "offers=stop capturing=1 handle=0 Stop advanced capture #ff0000",
         "offers=stop capturing=1 handle=2 Stop advanced capture #ff0000", "unhook 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        view.showNormal();
        c.enter();
        EXPECT_EQ(captureState(), c.entered);
        if (fake.hookInstalled())
            fake.cancelHook();
        else
            postCancelNotice();
        settle();
        EXPECT_EQ(captureState(), c.afterCancel);
        if (app().recorder().capturing()) {  // the new hook records
            press(5000, L, 1, 2);
            EXPECT_EQ(list().count(), 1);
        }
        fake.clearLog();
        if (app().recorder().captureButtonOffersStop()) toggle();
        EXPECT_EQ(captureState(),
                  "offers=start capturing=0 handle=0 Start advanced capture #0000ff");
        EXPECT_EQ(fake.logOf({"unhook", "hook"}), c.stopLog.empty() ? Rows{} : Rows{c.stopLog});
        EXPECT_FALSE(fake.hookInstalled());
        end();
        fake = platform::FakePlatform();  // handles count from 1 again
    }
}

TEST_F(CaptureTest, StartRefusalsAndTheirMessages) {
    start();
    view.showNormal();
    view.setMinimizeOnStartChecked(true);
    fake.refuseHook = true;
    // Begins as true so that the check below fails if the box is never shown.
    bool visibleDuringBox = true;
    fake.duringBox = [&] { visibleDuringBox = view.visible; };
    toggle();
    EXPECT_EQ(fake.boxes, Rows{"warning: Mouse hook could not be started. This can be caused by "
                               "too strict security permissions."});
    EXPECT_FALSE(visibleDuringBox);
    EXPECT_FALSE(view.visible) << "the window stays hidden after a refused start";
    // The callback refers to a local variable of this test, so it must not outlive it.
    fake.duringBox = nullptr;
    fake.refuseHook = false;
    // After a refused start the button offers stop, so this click starts nothing: it returns to
    // idle and brings the window back.
    toggle();
    EXPECT_TRUE(view.visible);

    // Started directly while capturing: refused, nothing changes.
    toggle();
    fake.boxes.clear();
    fake.clearLog();
    // Goes round the button, whose toggle would stop the running capture. The handle stays 1,
    // which shows that the first hook was neither replaced nor removed.
    app().recorder().start(view.minimizeOnStart);
    EXPECT_EQ(fake.boxes, Rows{"error: Mouse hook is already running!"});
    EXPECT_TRUE(fake.logOf({"hook", "unhook"}).empty());
    EXPECT_EQ(captureState(), "offers=stop capturing=1 handle=1 Stop advanced capture #ff0000");
}

// Unlike a refused hook, an unavailable one leaves the button offering start. Both clicks are
// therefore attempts to start, each with its own warning, and the window is not hidden although
// the box is ticked.
TEST_F(CaptureTest, ASystemThatCannotSeeOtherProgramsPressesNeverLooksLikeRecording) {
    start();
    view.showNormal();
    view.setMinimizeOnStartChecked(true);
    fake.hookUnavailable = "Nothing can be recorded here; type the positions instead.";
    toggle();
    toggle();
    EXPECT_EQ(fake.boxes, Rows(2, "warning: " + fake.hookUnavailable));
    EXPECT_TRUE(fake.logOf({"hook"}).empty());
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(captureState(), "offers=start capturing=0 handle=0 Start advanced capture #0000ff");
}

TEST_F(CaptureTest, MinimizeOnStartHidesTheWindowUntilTheCaptureStops) {
    for (bool minimize : {false, true}) {
        SCOPED_TRACE(minimize);
        start();
        view.showNormal();
        view.setMinimizeOnStartChecked(minimize);
        toggle();
        EXPECT_EQ(view.visible, !minimize);
        toggle();
        EXPECT_TRUE(view.visible);
        end();
    }
}

TEST_F(CaptureTest, ClosingTheWindowRemovesAStillInstalledHook) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost);
        start();
        view.showNormal();
        toggle();
        if (lost) {
            fake.refuseHook = true;
            fake.cancelHook();
            settle();
        }
        fake.clearLog();
        view.closeWindow();
        EXPECT_EQ(fake.logOf({"unhook"}), Rows{lost ? "unhook 0" : "unhook 1"});
        EXPECT_FALSE(fake.hookInstalled());
        fake.refuseHook = false;
        end();
    }
}
