// Advanced capture with the fake hook on virtual time: captured presses into entries, and
// the toggle's states.
#include <QCoreApplication>

#include "Events.h"
#include "MainWindowFixture.h"

using Rows = std::vector<std::string>;

namespace {

constexpr std::uint32_t L = platform::WM_LBUTTONDOWN;
constexpr std::uint32_t R = platform::WM_RBUTTONDOWN;
constexpr const char* kBadCoordinates = "error: You have introduced invalid coordinates!";

}  // namespace

class CaptureTest : public MainWindowTest {
  protected:
    // Clicks the real button, so the same call starts or stops a capture depending on the state
    // the window is in.
    void toggle() { w().advancedCaptureBtn->click(); }
    // A press seen by the hook at virtual time ms (the event carries that time stamp).
    void press(std::uint64_t ms, std::uint32_t message, std::uint32_t x, std::uint32_t y) {
        fake.now = ms;
        fake.recordEvent(message, x, y);
    }
    // Tag, flag, handle, caption and colour in one line.
    std::string state() {
        // The tag and isCapturing are shown separately because they can disagree: a refused start
        // leaves the tag at 1 with no capture running.
        return "tag=" + std::to_string(w().advancedCaptureBtnTag) +
               " capturing=" + std::to_string(w().isCapturing()) +
               " handle=" + std::to_string(w().currentHookHandle()) + " " +
               w().advancedCaptureBtn->text().toStdString() + " " +
               w().advancedCaptureBtn->palette().color(QPalette::ButtonText).name().toStdString();
    }
    // Delivers the cancel notice without touching a hook, for the states that have none. The event
    // queue takes ownership of the event, so it must come from new.
    void postCancelNotice() {
        QCoreApplication::postEvent(QCoreApplication::instance(), new platform::CancelJournalEvent);
        settle();
    }
};

// A second press of the same button less than 200 ms after the first turns the entry into a double
// click, which keeps the first position and takes the second press's time. A double click is not
// joined again, so four quick presses give two entries. A new entry has a delay of 1000 until the
// next press replaces it with the measured gap: after presses at 1000, 1150 and 1250, the first
// entry's delay is 1250 - 1150 = 100.
TEST_F(CaptureTest, PressesJoinAndMeasureOnTheirOwnTimeStamps) {
    struct Press {
        // Wider than the 32-bit tick count, so that a case can run the clock past the wrap.
        std::uint64_t t;
        std::uint32_t message, x, y;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        // Each row reads number, X, Y, type, delay and press time. Across the wrap the gap is
        // still right: from 4294967000 to 2^32 takes 296 ms, and 500 more make 796, while the
        // second entry stores its wrapped time, 500.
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
        // Left of or above the primary display: refused, and the capture goes on.
        {"a negative coordinate",
         {{1000, L, 4294967286u, 5}, {1100, L, 5, 4294967295u}, {1150, L, 6, 6}},
         {"1|6|6|Single left click|1000|1150"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        toggle();
        for (const auto& p : c.presses) press(p.t, p.message, p.x, p.y);
        EXPECT_EQ(rows(), c.rows);
        // Two of this case's three presses are refused, one for X and one for Y, hence two boxes.
        // They leave no entry behind, so the third press becomes row 1.
        const bool refused = std::string(c.what) == "a negative coordinate";
        EXPECT_EQ(fake.boxes, (refused ? Rows{kBadCoordinates, kBadCoordinates} : Rows{}));
        // The fake outlives the window, so its boxes must be dropped before the next case.
        fake.boxes.clear();
        window.reset();
    }
}

TEST_F(CaptureTest, EntriesWithoutAPressTimeAreNeitherJoinedNorMeasured) {
    open();
    // This row has only four texts. Its delay of 300 must survive the capture that follows, as
    // there is no time to measure from.
    add("5", "5", "Single left click", "300");  // typed, no press time
    toggle();
    press(1000, L, 6, 6);
    EXPECT_EQ(rows(), (Rows{"1|5|5|Single left click|300", "2|6|6|Single left click|1000|1000"}));
}

TEST_F(CaptureTest, AnEarlierCapturesLastEntryMeasuresTheWholePause) {
    open();
    toggle();
    press(1000, L, 1, 1);
    toggle();
    // The clock moves between the captures to show that the restart is no reference: the delay
    // becomes 50000 - 1000 = 49000, not 10000.
    fake.now = 40000;
    toggle();
    press(50000, R, 2, 2);
    EXPECT_EQ(rows(),
              (Rows{"1|1|1|Single left click|49000|1000", "2|2|2|Single right click|1000|50000"}));
}

// The deleted press at 2000 must leave no trace in the measuring: the remaining entry gets 2100 -
// 1000 = 1100. Measured from the deleted press it would have been 100.
TEST_F(CaptureTest, DeletingTheLastEntryMakesTheOneBeforeItTheReference) {
    open();
    toggle();
    press(1000, L, 1, 1);
    press(2000, R, 2, 2);
    list().selectRow(1);
    settle();
    w().deleteClickBtn->click();
    press(2100, L, 3, 3);  // measured from row 1's press, and not joined to it
    EXPECT_EQ(rows(),
              (Rows{"1|1|1|Single left click|1100|1000", "2|3|3|Single left click|1000|2100"}));
}

TEST_F(CaptureTest, TheHookRecordsOnlyLeftAndRightPresses) {
    open();
    toggle();
    fake.now = 1000;
    fake.recordEvent(platform::WM_LBUTTONUP, 1, 1);
    fake.recordEvent(platform::WM_RBUTTONUP, 1, 1);
    fake.recordEvent(0x0207, 1, 1);  // middle button
    fake.recordEvent(0x020A, 1, 1);  // wheel
    fake.recordEvent(0x0100, 1, 1);  // a key
    // A perfectly good left press, so only the hook code passed with it can be why it is not
    // recorded.
    platform::EventMsg left{L, 1, 1, 1000, 0};
    w().JournalRecordProc(3, 0, &left);  // HC_NOREMOVE and the like are only passed on
    w().JournalRecordProc(-1, 0, &left);
    EXPECT_EQ(list().count(), 0);
    // 4000000000 is above the signed 32-bit maximum. The press gets as far as validation, unlike
    // the messages above, and so it raises a box.
    press(1000, L, 4000000000u, 2);  // an X that does not fit: invalid coordinates
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(fake.boxes, Rows{kBadCoordinates});
}

// The coordinates and the delay are checked and then stored as given, so "0x1F" and "+2" stay
// unconverted. The click type is not checked. The fifth text, 777, is the clock at the time of the
// call.
TEST_F(CaptureTest, AddCapturedClickValidatesLikeTypedEntriesAndStampsTheTickCount) {
    open();
    fake.now = 777;
    EXPECT_FALSE(w().AddCapturedClick("1", "-1", "Single left click", "1000"));
    EXPECT_FALSE(w().AddCapturedClick("1", "1", "Single left click", "x"));
    EXPECT_TRUE(w().AddCapturedClick("0x1F", "+2", "anything", "0"));
    EXPECT_EQ(fake.boxes,
              (Rows{kBadCoordinates, "error: You have introduced an invalid delay time!"}));
    EXPECT_EQ(rows(), Rows{"1|0x1F|+2|anything|0|777"});
}

// A cancel notice makes a running capture install a new hook, which shows as a new handle, and
// changes nothing when no capture runs. After a lost hook the notice is a second chance: the
// handle goes from 0 to 2. A refused installation uses up no handle number.
TEST_F(CaptureTest, TheFourStatesAndACancelNoticeInEach) {
    struct Case {
        const char* name;
        // Brings a freshly opened window into the state under test. Refusal is switched off again
        // at the end, so that the later cancel notice can get a hook.
        std::function<void()> enter;
        std::string entered;
        std::string afterCancel;
        std::string stopLog;  // what the toggle's stop branch unhooks
    } cases[] = {
        {"Idle", [] {}, "tag=0 capturing=0 handle=0 Start advanced capture #0000ff",
         "tag=0 capturing=0 handle=0 Start advanced capture #0000ff", ""},
        {"Capturing", [this] { toggle(); },
         "tag=1 capturing=1 handle=1 Stop advanced capture #ff0000",
         "tag=1 capturing=1 handle=2 Stop advanced capture #ff0000", "unhook 2"},
        {"Start refused",
         [this] {
             fake.refuseHook = true;
             toggle();
             fake.refuseHook = false;
         },
         "tag=1 capturing=0 handle=0 Stop advanced capture #ff0000",
         "tag=1 capturing=0 handle=0 Stop advanced capture #ff0000", "unhook 0"},
        {"Hook lost",
         [this] {
             toggle();
             fake.refuseHook = true;
             fake.cancelHook();
             settle();
             fake.refuseHook = false;
         },
         "tag=1 capturing=1 handle=0 Stop advanced capture #ff0000",
         "tag=1 capturing=1 handle=2 Stop advanced capture #ff0000", "unhook 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        w().show();
        c.enter();
        EXPECT_EQ(state(), c.entered);
        // Each state must see a notice: with a hook it comes from cancelling that hook, without
        // one it is posted directly.
        if (fake.hookInstalled())
            fake.cancelHook();
        else
            postCancelNotice();
        settle();
        EXPECT_EQ(state(), c.afterCancel);
        if (w().isCapturing()) {  // the new hook records
            press(5000, L, 1, 2);
            EXPECT_EQ(list().count(), 1);
        }
        // Only what stopping does may be in the log compared below.
        fake.clearLog();
        // In the idle state a click would start a capture instead of stopping one.
        if (w().advancedCaptureBtnTag != 0) toggle();
        EXPECT_EQ(state(), "tag=0 capturing=0 handle=0 Start advanced capture #0000ff");
        // The stop branch unhooks whatever handle it holds, even 0 after a refused start.
        EXPECT_EQ(fake.logOf({"unhook", "hook"}), c.stopLog.empty() ? Rows{} : Rows{c.stopLog});
        EXPECT_FALSE(fake.hookInstalled());
        window.reset();
        fake = platform::FakePlatform();  // handles count from 1 again
    }
}

TEST_F(CaptureTest, StartRefusalsAndTheirMessages) {
    open();
    w().show();
    w().minimizeOnStartCheckBox->setChecked(true);
    fake.refuseHook = true;
    // Starts as true, so the check below also fails if no box ever opens.
    bool visibleDuringBox = true;
    fake.duringBox = [&] { visibleDuringBox = w().isVisible(); };
    toggle();
    EXPECT_EQ(fake.boxes, Rows{"warning: Mouse hook could not be started. This can be caused by "
                               "too strict security permissions."});
    // The window is hidden before the hook is tried, so it is already gone while the warning
    // shows.
    EXPECT_FALSE(visibleDuringBox);
    EXPECT_FALSE(w().isVisible()) << "the window stays hidden after a refused start";
    // The callback refers to a local variable and must not remain set beyond it.
    fake.duringBox = nullptr;
    fake.refuseHook = false;
    // The refused start left the tag at 1, so this click takes the stop branch, which brings the
    // window back.
    toggle();
    EXPECT_TRUE(w().isVisible());

    // Started directly while capturing: refused, nothing changes.
    toggle();
    fake.boxes.clear();
    fake.clearLog();
    // Called directly because a click on the button would stop the capture.
    w().StartCapture();
    EXPECT_EQ(fake.boxes, Rows{"error: Mouse hook is already running!"});
    EXPECT_TRUE(fake.logOf({"hook", "unhook"}).empty());
    // Still handle 1: the running hook was neither removed nor replaced.
    EXPECT_EQ(state(), "tag=1 capturing=1 handle=1 Stop advanced capture #ff0000");
}

// The pass with the box unchecked shows that hiding comes from the setting and not from capturing
// itself.
TEST_F(CaptureTest, MinimizeOnStartHidesTheWindowUntilTheCaptureStops) {
    for (bool minimize : {false, true}) {
        SCOPED_TRACE(minimize);
        open();
        w().show();
        w().minimizeOnStartCheckBox->setChecked(minimize);
        toggle();
        EXPECT_EQ(w().isVisible(), !minimize);
        toggle();
        EXPECT_TRUE(w().isVisible());
        window.reset();
    }
}

TEST_F(CaptureTest, ClosingTheWindowRemovesAStillInstalledHook) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost);
        open();
        w().show();
        toggle();
        // With refusal on, the cancelled hook cannot be replaced, so the window is closed while
        // capturing with handle 0.
        if (lost) {
            fake.refuseHook = true;
            fake.cancelHook();
            settle();
        }
        fake.clearLog();
        EXPECT_TRUE(w().close());
        // Closing unhooks in both cases, with whatever handle is held.
        EXPECT_EQ(fake.logOf({"unhook"}), Rows{lost ? "unhook 0" : "unhook 1"});
        EXPECT_FALSE(fake.hookInstalled());
        fake.refuseHook = false;
        window.reset();
    }
}
