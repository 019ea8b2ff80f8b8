// Playback runs on the fake platform: each test states a run's whole timeline of mouse
// events, sleeps and pumps on the virtual clock. The screen is 1920 x 1080.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>

#include "core/playback/Spread.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;
using clicklist::Column;

using Lines = std::vector<std::string>;

namespace {

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A hold of ms milliseconds: a pump after each 10 ms slice that ends before it does, then the
// rest of it.
Lines holding(int ms) {
    Lines out;
    int slept = 0;
    for (; slept + 10 < ms; slept += 10) out.insert(out.end(), {"sleep 10", "pump"});
    out.push_back("sleep " + std::to_string(ms - slept));
    return out;
}

// One entry's events at pixel "X Y": the move, then the press, the hold (10 ms unless given)
// and release of the button, and for a double 40 ms later a second press and release.
Lines click(const std::string& at, const char* button, bool twice = false, int holdMs = 10) {
    const std::string down = std::string("press ") + button;
    const std::string up = std::string("release ") + button;
    Lines out = Lines{"move " + at, down} + holding(holdMs) + Lines{up};
    if (twice) out = out + holding(40) + Lines{down, up};
    return out;
}

// n delay slices, each followed by its pump.
Lines slices(int n, const Lines& afterEachPump = {}) {
    Lines out;
    for (int k = 0; k < n; ++k) out = out + Lines{"sleep 10", "pump"} + afterEachPump;
    return out;
}

}  // namespace

class PlaybackTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        start();
    }
    // The run's timeline: mouse events, sleeps, waits, pumps and the marks of markPumps().
    Lines timeline() const {
        return fake.logOf({"move", "press", "release", "sleep", "wait", "pump", "@"});
    }
    Lines play() {
        fake.clearLog();
        clickButton(Command::StartPlayback);
        return timeline();
    }
    // After each pump, notes the progress label and the selected row as "@ 1/2 row 1".
    void markPumps() {
        fake.everyPump = [this] {
            fake.log.push_back("@ " + view.progress + " row " +
                               std::to_string(list().selectedRow()));
        };
    }
    std::string label() const { return view.progress; }
};

TEST_F(PlaybackTest, EachClickTypeTextGivesItsButtonsAndHolds) {
    const char* types[] = {"Single left click",
                           "Single right click",
                           "Double left click",
                           "Double right click",
                           "double left click",
                           "SINGLE LEFT CLICK",
                           ""};
    for (const char* type : types) add("64", "100", type, "0");
    const std::string at = "64 100";
    EXPECT_EQ(play(), Lines{"pump"} + click(at, "left") + Lines{"pump"} + click(at, "right") +
                          Lines{"pump"} + click(at, "left", true) + Lines{"pump"} +
                          click(at, "right", true) + Lines{"pump"} + click(at, "left") +
                          Lines{"pump"} + click(at, "right") + Lines{"pump"} + click(at, "right"));
    EXPECT_EQ(fake.now, 10u * 7 + 40u * 2);
    EXPECT_EQ(label(), "1/1");
    EXPECT_EQ(list().selectedRow(), 6);
    EXPECT_FALSE(view.visible) << "a natural end neither shows nor raises the window";
}

// The desktop is read at each entry: one beyond the screen as it is then lands on its edge.
TEST_F(PlaybackTest, PositionsAreReadAsNumbersAndKeptOnTheScreenAsItIsAtEachEntry) {
    add("960", "540", "Single left click", "10");
    add("$40", "0", "Single left click", "0");
    list().setText(1, Column::Y, "x");  // no number (only a file can bring one in): read as 0
    add("1280", "800", "Single left click", "0");
    fake.at(15, [this] {
        fake.screenWidth = 1280;
        fake.screenHeight = 800;
    });
    play();
    EXPECT_EQ(fake.logOf({"move"}), (Lines{"move 960 540", "move 64 0", "move 1279 799"}));
}

TEST_F(PlaybackTest, TheDelayIsWaitedInTenMillisecondSlicesEachWithAPump) {
    struct Case {
        const char* delay;
        int slices;
    } cases[] = {{"0", 0}, {"-5", 0}, {"1", 1}, {"10", 1}, {"15", 2}, {"abc", 100}};
    add("64", "100", "Single left click", "0");
    for (const auto& c : cases) {
        list().setText(0, Column::Delay, c.delay);  // the run parses whatever text the row holds
        const auto start = fake.now;
        EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left") + slices(c.slices)) << c.delay;
        EXPECT_EQ(fake.now - start, 10u + 10u * c.slices) << c.delay;
    }
}

TEST_F(PlaybackTest, TheSecondOfThreeSelectedWithTwoRepeatsPlaysFiveEntries) {
    add("64", "100", "Single left click", "10");
    add("960", "100", "Single right click", "10");
    add("1900", "100", "Single left click", "10");
    list().selectRow(1);
    view.setFieldText(view::Field::Repeats, "2");
    markPumps();
    auto entry = [](const char* mark, const std::string& at, const char* button) {
        return Lines{"pump", mark} + click(at, button) + slices(1, {mark});
    };
    EXPECT_EQ(play(), entry("@ 1/2 row 1", "960 100", "right") +
                          entry("@ 1/2 row 2", "1900 100", "left") +
                          entry("@ 2/2 row 0", "64 100", "left") +
                          entry("@ 2/2 row 1", "960 100", "right") +
                          entry("@ 2/2 row 2", "1900 100", "left"));
    EXPECT_EQ(label(), "2/2");
    EXPECT_EQ(list().selectedRow(), 2);
    EXPECT_EQ(view.fields[view::Field::XCoord], "1900") << "selecting a row refills the fields";
}

TEST_F(PlaybackTest, RepeatCountsBelowOnePlayNothingAndNonNumbersPlayOnce) {
    add("64", "100", "Single left click", "0");
    view.setMinimizeOnStartChecked(true);
    struct Case {
        const char* repeats;
        bool plays;
    } cases[] = {{"0", false}, {"-3", false}, {"", true}, {"abc", true}};
    for (const auto& c : cases) {
        view.setFieldText(view::Field::Repeats, c.repeats);
        view.showNormal();
        view.setProgressText("0/0");
        requestStop();  // left over from an earlier run
        EXPECT_EQ(play(), c.plays ? Lines{"pump"} + click("64 100", "left") : Lines{}) << c.repeats;
        EXPECT_EQ(label(), c.plays ? "1/1" : "0/0") << c.repeats;
        EXPECT_FALSE(app().stops().requested()) << c.repeats;
        EXPECT_TRUE(view.minimized) << c.repeats << ": minimised before N is looked at";
    }
}

TEST_F(PlaybackTest, AStopDuringADelayEndsTheRunAfterThatSliceAndShowsTheWindow) {
    add("64", "100", "Single left click", "30");
    add("960", "100", "Single left click", "30");
    view.setFieldText(view::Field::Repeats, "3");
    fake.at(45, [this] { requestStop(); });
    EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left") + slices(3) + Lines{"pump"} +
                          click("960 100", "left") + slices(1));
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(label(), "1/3");
    EXPECT_EQ(list().selectedRow(), 1);
    EXPECT_TRUE(app().stops().requested()) << "the request stays until the next run";
}

TEST_F(PlaybackTest, AStopInThePumpBeforeThePressesStillLetsThatEntryPlay) {
    add("64", "100", "Single left click", "20");
    add("960", "100", "Single left click", "0");
    fake.atNextPump([this] { requestStop(); });
    EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left") + slices(1));

    // With a delay of 0 the run ends before the next entry.
    list().setText(0, Column::Delay, "0");
    list().selectRow(0);
    view.hide();
    fake.atNextPump([this] { requestStop(); });
    EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left"));
    EXPECT_TRUE(view.visible);
}

TEST_F(PlaybackTest, WherePumpsRunAheadThePressWaitsForItsTimeAndAStopMeanwhileEndsTheRun) {
    fake.pumpLeadMs = 5;
    add("64", "100", "Single left click", "20");
    add("960", "100", "Single left click", "0");
    // The delay's last slice ends 5 ms early; its pump and the next entry's pump and move
    // run then, and the press waits for the 30 ms the schedule gives it.
    const Lines ahead{"sleep 5", "pump", "sleep 10", "pump", "pump", "move 960 100", "wait 5"};
    Lines second = click("960 100", "left");
    second.erase(second.begin());  // moved ahead
    EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left") + ahead + second);

    // A stop during that wait: no further entry, and the window is shown.
    list().selectRow(0);
    view.hide();
    const std::uint64_t start = fake.now;
    fake.at(start + 27, [this] { requestStop(); });
    const Lines stopped{"sleep 5", "pump",         "sleep 10", "pump",
                        "pump",    "move 960 100", "wait 2",   "pump"};
    EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left") + stopped);
    EXPECT_TRUE(view.visible);
}

TEST_F(PlaybackTest, ANestedRunPlaysFromTheCurrentEntryThenTheFirstRunFinishesItsDelay) {
    add("64", "100", "Single left click", "20");
    add("960", "100", "Single left click", "20");
    markPumps();
    bool started = false;
    fake.at(15, [this, &started] {
        started = true;
        clickButton(Command::StartPlayback);
    });
    const Lines nested = Lines{"pump", "@ 1/1 row 0"} + click("64 100", "left") +
                         slices(2, {"@ 1/1 row 0"}) + Lines{"pump", "@ 1/1 row 1"} +
                         click("960 100", "left") + slices(2, {"@ 1/1 row 1"});
    const Lines outer = Lines{"pump", "@ 1/1 row 0"} + click("64 100", "left") +
                        Lines{"sleep 10", "pump"} + nested + Lines{"@ 1/1 row 1"} +
                        // the second slice of the first entry's delay, then the second entry
                        slices(1, {"@ 1/1 row 1"}) + Lines{"pump", "@ 1/1 row 1"} +
                        click("960 100", "left") + slices(2, {"@ 1/1 row 1"});
    EXPECT_EQ(play(), outer);
    EXPECT_TRUE(started);
    EXPECT_FALSE(view.visible);
}

// The window paints the played row once the button is down, in the hold's time; a run
// started inside that held pump paints its own entries and delays, and the first run's hold
// comes back for its own press.
TEST_F(PlaybackTest, TheWindowPaintsEachPlayedRowWhileItsButtonIsDown) {
    add("64", "100", "Single left click", "0");
    add("960", "100", "Single left click", "20");
    fake.atNextPump([this] {
        EXPECT_TRUE(view.repaintsHeld);
        list().selectRow(1);
        clickButton(Command::StartPlayback);
        EXPECT_TRUE(view.repaintsHeld) << "the first run's hold is back";
    });
    const auto painted = [](const std::string& at) {
        Lines out = click(at, "left");
        out.insert(out.begin() + 2, "paint");  // after the press, before the hold
        return out;
    };
    const Lines nested = Lines{"pump"} + painted("960 100") +
                         Lines{"sleep 10", "paint", "pump", "sleep 10", "paint", "pump"};
    fake.clearLog();
    clickButton(Command::StartPlayback);
    const Lines expected = Lines{"pump"} + nested + painted("64 100") + Lines{"pump"} +
                           painted("960 100") + Lines{"sleep 10", "pump", "sleep 10", "pump"};
    EXPECT_EQ(fake.logOf({"move", "press", "release", "sleep", "pump", "paint"}), expected);
    EXPECT_FALSE(view.repaintsHeld);
}

TEST_F(PlaybackTest, StartsBeyondEightRunsDeepAreIgnored) {
    add("64", "100", "Single left click", "10");
    // Each run's first pump starts another; the eighth start would be the ninth run deep.
    int starts = 0;
    fake.everyPump = [this, &starts] {
        if (starts == 8) return;
        if (++starts == 8) requestStop();  // an ignored start leaves it standing
        clickButton(Command::StartPlayback);
    };
    play();
    EXPECT_EQ(fake.logOf({"press left"}).size(), 8u) << "the outer run and seven nested ones";
    EXPECT_TRUE(app().stops().requested());
    EXPECT_TRUE(view.visible) << "the stop ended them all";
}

TEST_F(PlaybackTest, RowsDeletedDuringARunAreNeverRead) {
    add("64", "100", "Single left click", "10");
    add("960", "100", "Single left click", "10");
    add("1920", "100", "Single left click", "10");
    view.setFieldText(view::Field::Repeats, "2");
    markPumps();
    // Rows 1 and 2 go during the first entry's delay: the first repeat ends there and the
    // second plays what is left.
    fake.at(15, [this] {
        list().deleteRow(2);
        list().deleteRow(1);
    });
    EXPECT_EQ(play(), (Lines{"pump", "@ 1/2 row 0"} + click("64 100", "left") +
                       slices(1, {"@ 1/2 row 0"}) + Lines{"pump", "@ 2/2 row 0"} +
                       click("64 100", "left") + slices(1, {"@ 2/2 row 0"})));

    // The list is cleared in the pump before a row's presses: nothing of it is played, and
    // the next repeat finds the list empty.
    add("960", "100", "Single left click", "10");
    list().selectRow(1);
    fake.everyPump = [this] { clickButton(Command::ClearList); };
    EXPECT_EQ(play(), Lines{"pump"});
    EXPECT_EQ(list().count(), 0);
}

TEST_F(PlaybackTest, ClosingTheWindowEndsEveryRunInProgress) {
    add("64", "100", "Single left click", "20");
    add("960", "100", "Single left click", "20");
    view.showNormal();
    fake.at(15, [this] { clickButton(Command::StartPlayback); });
    fake.at(35, [this] { view.close(); });
    EXPECT_EQ(play(), (Lines{"pump"} + click("64 100", "left") + Lines{"sleep 10", "pump"} +
                       // the nested run, closed during its first slice
                       Lines{"pump"} + click("64 100", "left") + Lines{"sleep 10", "pump"}));
    EXPECT_FALSE(view.visible) << "a closed window is not brought back";

    // A run started while the window is closed plays nothing.
    EXPECT_EQ(play(), Lines{});
}

// The desktop may end the input during a run (a remote desktop session closed): the run ends
// at its next check, says why once, and makes no further event.
TEST_F(PlaybackTest, InputLostDuringARunEndsItWithOneMessage) {
    add("64", "100", "Single left click", "20");
    add("64", "100", "Double right click", "20");
    fake.at(15, [this] { fake.mouseLost = "The desktop ended the session."; });
    EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left") + slices(1));
    EXPECT_EQ(fake.boxes, Lines{"error: The desktop ended the session."});

    // Lost right at the move: no button goes down.
    fake.boxes.clear();
    fake.mouseLost.clear();
    fake.at(fake.now, [this] { fake.mouseLost = "gone"; });
    const Lines run = play();
    EXPECT_EQ(std::count_if(run.begin(), run.end(),
                            [](const std::string& l) { return l.rfind("press left", 0) == 0; }),
              0);
    EXPECT_EQ(fake.boxes, Lines{"error: gone"});
}

TEST_F(PlaybackTest, WithoutSyntheticInputARunSaysSoAndPlaysNothing) {
    add("64", "100", "Single left click", "10");
    view.setMinimizeOnStartChecked(true);
    fake.mouseUnavailable = "The display server cannot take synthetic input.";
    EXPECT_EQ(play(), Lines{});
    EXPECT_EQ(fake.boxes, Lines{"error: The display server cannot take synthetic input."});
    EXPECT_EQ(view.progress, "0/0");
    EXPECT_FALSE(view.minimized);
}

// Where the desktop asks the user for the pointer (the portal's dialog), the question takes
// messages: a stop or a close then withdraws it and ends the run before anything is clicked,
// whatever the answer, and the next Start asks again.
TEST_F(PlaybackTest, AStopOrACloseWhileTheDesktopAsksForThePointerEndsTheRunBeforeItStarts) {
    add("64", "100", "Single left click", "10");
    view.setMinimizeOnStartChecked(true);
    view.checks[view::Check::UntilStopped] = true;
    fake.duringQuestion = [this] { requestStop(); };
    view.minimizeForRun();  // hidden, so that the stop is seen to bring it back
    fake.clearLog();
    clickButton(Command::StartPlayback);
    EXPECT_EQ(fake.logOf({"question", "withdraw", "move", "press", "box"}),
              (Lines{"question", "withdraw question"}));
    EXPECT_TRUE(view.visible && !view.minimized) << "a stop shows the window";

    // Asked again: the user shares, and the run plays until the stop.
    fake.duringQuestion = [] {};
    fake.at(fake.now + 15, [this] { requestStop(); });
    fake.clearLog();
    clickButton(Command::StartPlayback);
    EXPECT_EQ(fake.logOf({"question", "press"}), (Lines{"question", "press left"}));

    fake.duringQuestion = [this] { view.close(); };
    fake.clearLog();
    clickButton(Command::StartPlayback);
    EXPECT_EQ(fake.logOf({"question", "withdraw", "move", "press", "box"}),
              (Lines{"question", "withdraw question"}));
    EXPECT_TRUE(fake.boxes.empty()) << "the withdrawn question's reason is not shown";
}

// A list that the system cannot play whole is refused before the desktop is asked.
TEST_F(PlaybackTest, AListAtThePointerIsRefusedBeforeTheDesktopAsks) {
    view.checks[view::Check::AtPointer] = true;
    clickButton(Command::AddEntry);
    fake.pointerUnreadable = "No pointer position here.";
    fake.duringQuestion = [] {};
    fake.clearLog();
    clickButton(Command::StartPlayback);
    EXPECT_EQ(fake.logOf({"question", "box"}), Lines{"box error: No pointer position here."});
}

// --- the run settings: middle button, hold, at the pointer, spread, until stopped, time limit

TEST_F(PlaybackTest, MiddleClicksAndTheHoldTimeGiveTheirEventsAndTimes) {
    add("64", "100", "Single middle click", "0");
    add("64", "100", "Double middle click", "0");
    add("64", "100", "double middle click", "0");  // from a file: a single middle click
    add("64", "100", "SINGLE MIDDLE CLICK", "0");  // no "middle": a right click, as ever
    const std::string at = "64 100";
    for (int hold : {0, 10, 250}) {
        SCOPED_TRACE(hold);
        list().selectRow(-1);
        view.setFieldText(view::Field::Hold, std::to_string(hold));
        const auto start = fake.now;
        EXPECT_EQ(play(), Lines{"pump"} + click(at, "middle", false, hold) + Lines{"pump"} +
                              click(at, "middle", true, hold) + Lines{"pump"} +
                              click(at, "middle", false, hold) + Lines{"pump"} +
                              click(at, "right", false, hold));
        EXPECT_EQ(fake.now - start, 4u * hold + 40u);
    }
    // A hold that is no whole number of 0 or more is refused: nothing plays.
    view.setFieldText(view::Field::Hold, "-5");
    list().selectRow(3);
    EXPECT_EQ(play(), Lines{});
}

TEST_F(PlaybackTest, AnEntryAtThePointerClicksWherethePointerIsWhenItPlays) {
    view.checks[view::Check::AtPointer] = true;
    clickButton(Command::AddEntry);
    clickButton(Command::AddEntry);
    view.checks[view::Check::AtPointer] = false;
    add("64", "100", "Single left click", "0");
    ASSERT_EQ(rows(),
              (Lines{"1|pointer|pointer|Single left click|1000",
                     "2|pointer|pointer|Single left click|1000", "3|64|100|Single left click|0"}));
    list().setText(0, Column::Delay, "20");
    list().setText(1, Column::Delay, "20");
    fake.pointer = {960, 540};
    // The user moves the pointer during the first entry's delay; the list's own entry moves it
    // too, and the next run's first entry clicks where that left it.
    fake.at(15, [this] { fake.pointer = {1280, 100}; });
    EXPECT_EQ(play(), Lines{"pump"} + click("960 540", "left") + slices(2) + Lines{"pump"} +
                          click("1280 100", "left") + slices(2) + Lines{"pump"} +
                          click("64 100", "left"));
    list().selectRow(0);
    EXPECT_EQ(view.checks[view::Check::AtPointer], true) << "the form shows the entry";
    EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left") + slices(2) + Lines{"pump"} +
                          click("64 100", "left") + slices(2) + Lines{"pump"} +
                          click("64 100", "left"));

    // Where the system cannot tell, a list with such an entry plays nothing and says why.
    fake.pointerUnreadable = "No pointer position here.";
    list().selectRow(2);
    EXPECT_EQ(play(), Lines{});
    EXPECT_EQ(fake.boxes, Lines{"error: No pointer position here."});
    // A list without one plays as ever.
    list().deleteRow(0);
    list().deleteRow(0);
    EXPECT_EQ(play(), Lines{"pump"} + click("64 100", "left"));
}

TEST_F(PlaybackTest, ASpreadRunWaitsAndClicksWhereItsSeededDrawsSay) {
    constexpr std::uint64_t kSeed = 20240611;
    app().player().setSeeds([] { return kSeed; });
    fake.screenWidth = 1280;
    fake.screenHeight = 800;
    add("640", "400", "Single left click", "100");
    add("0", "799", "Single right click", "5");    // at the edges: only the screen is drawn from
    add("5000", "400", "Single left click", "0");  // off the screen, beyond the spread
    view.setFieldText(view::Field::DelaySpread, "10");
    view.setFieldText(view::Field::PositionSpread, "3");
    view.setFieldText(view::Field::Repeats, "2");

    // The same draws, in the run's order (X, Y, then the delay of each entry).
    playback::SpreadRandom random(kSeed);
    std::vector<std::int64_t> delays;
    Lines expected;
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (const auto& [x, y, left, delay] :
             {std::tuple{640, 400, true, 100}, std::tuple{0, 799, false, 5},
              std::tuple{5000, 400, true, 0}}) {
            const auto px = playback::drawWithin(random, x, 3, 0, 1279);
            const auto py = playback::drawWithin(random, y, 3, 0, 799);
            const auto d = playback::drawWithin(random, delay, 10, 0, 2147483647);
            delays.push_back(d);
            expected =
                expected + Lines{"pump"} +
                click(std::to_string(px) + " " + std::to_string(py), left ? "left" : "right");
            // The drawn delay to the millisecond: whole slices, then the rest.
            for (auto rest = d; rest > 0; rest -= 10)
                expected =
                    expected +
                    Lines{"sleep " + std::to_string(std::min<std::int64_t>(rest, 10)), "pump"};
            if (x == 5000) {
                EXPECT_EQ(px, 1279);
            }
            EXPECT_GE(d, 0);
        }
    }
    const auto start = fake.now;
    EXPECT_EQ(play(), expected);
    std::int64_t total = 0;
    for (auto d : delays) total += d + 10;
    EXPECT_EQ(static_cast<std::int64_t>(fake.now - start), total);
    EXPECT_NE(delays[0], delays[3]) << "each click draws afresh";

    // Another seed, another timeline; no spread, the list's own.
    app().player().setSeeds([] { return kSeed + 1; });
    EXPECT_NE(play(), expected);
}

// The primary, and a smaller monitor left of it and lower (an L with gaps).
TEST_F(PlaybackTest, EachClickLandsOnAMonitorAndAPointOnNoneAtTheNearestOne) {
    fake.monitorRects = {{0, 0, 1920, 1080}, {-1280, 200, 1280, 1024}};
    add("pointer", "pointer", "Single right click", "0");
    fake.pointer = {-600, 700};                     // on the left monitor
    add("-1280", "200", "Single left click", "0");  // the left monitor's corners
    add("-1", "1223", "Single left click", "0");
    add("1919", "1079", "Single left click", "0");  // the primary's
    add("-10", "100", "Single left click", "0");    // above the left monitor, by the primary
    add("-500", "-50", "Single left click", "0");   // above the left monitor
    add("5000", "400", "Single left click", "0");   // right of the desktop
    play();
    EXPECT_EQ(fake.logOf({"move"}),
              (Lines{"move -600 700", "move -1280 200", "move -1 1223", "move 1919 1079",
                     "move 0 100", "move -500 200", "move 1919 400"}));

    // With a spread, each click is drawn on the desktop, around the position as typed.
    while (list().count() > 0) list().deleteRow(0);
    add("-5", "190", "Single left click", "0");
    view.setFieldText(view::Field::PositionSpread, "20");
    view.setFieldText(view::Field::Repeats, "200");
    fake.clearLog();
    play();
    bool onLeft = false, onPrimary = false;
    for (const std::string& move : fake.logOf({"move"})) {
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(move.c_str(), "move %d %d", &x, &y), 2);
        const platform::PixelPoint p{x, y};
        ASSERT_TRUE(fake.monitorRects[0].contains(p) || fake.monitorRects[1].contains(p)) << move;
        EXPECT_LE(std::abs(x + 5), 20);
        EXPECT_LE(std::abs(y - 190), 20);
        (x < 0 ? onLeft : onPrimary) = true;
    }
    EXPECT_TRUE(onLeft && onPrimary) << "both monitors are drawn from";
}

TEST(SpreadDraws, StayWithinTheirRangeAndReachEachValueEvenly) {
    playback::SpreadRandom random(7);
    std::map<std::int64_t, int> seen;
    for (int k = 0; k < 7000; ++k) ++seen[playback::drawWithin(random, 5, 3, 0, 100)];
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.begin()->first, 2);
    EXPECT_EQ(seen.rbegin()->first, 8);
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
    // Cut by a limit: only the part inside, and evenly.
    seen.clear();
    for (int k = 0; k < 3000; ++k) ++seen[playback::drawWithin(random, 1, 5, 0, 2)];
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
    EXPECT_EQ(playback::drawWithin(random, 50, 0, 0, 10), 50) << "no spread: as it is";
    // One seed, one sequence.
    playback::SpreadRandom a(99), b(99);
    for (int k = 0; k < 100; ++k) EXPECT_EQ(a.uniform(-1000, 1000), b.uniform(-1000, 1000));
}

TEST_F(PlaybackTest, UntilStoppedRepeatsUntilEachWayOfStoppingAndLeavesNoButtonDown) {
    std::ofstream(dir / "pressark.ini", std::ios::binary) << "[Hotkeys]\r\nStop=F10\r\n";
    struct Way {
        const char* name;
        std::function<void()> stop;
        bool shown;  // the window comes back
    } ways[] = {
        {"the stop hotkey", [this] { fake.pressHotkey(0x79); }, true},
        // what the running program does with the word pressark --stop sends it
        {"pressark --stop", [this] { app().run(Command::StopPlayback); }, true},
        {"closing the window", [this] { view.close(); }, false},
    };
    for (auto& way : ways) {
        SCOPED_TRACE(way.name);
        start();
        add("64", "100", "Single left click", "20");
        add("960", "100", "Double right click", "20");
        view.checks[view::Check::UntilStopped] = true;
        view.setFieldText(view::Field::Repeats, "1");  // not looked at
        view.setMinimizeOnStartChecked(true);
        markPumps();
        // Each repeat takes 10 + 20 + 10 + 40 + 20 = 100 ms: the stop comes in the fifth.
        fake.at(fake.now + 455, way.stop);
        const Lines timeline = play();
        EXPECT_EQ(fake.logOf({"press left"}).size(), 5u);
        EXPECT_EQ(label(), "5") << "the repeat with no total";
        EXPECT_EQ(view.visible, way.shown);
        // Every press has its release, the last event is one.
        const Lines mouse = fake.logOf({"press", "release"});
        EXPECT_EQ(mouse.size() % 2, 0u);
        EXPECT_TRUE(mouse.back().rfind("release", 0) == 0);
        EXPECT_NE(std::find(timeline.begin(), timeline.end(), "@ 4 row 1"), timeline.end());
    }
}

TEST_F(PlaybackTest, TheTimeLimitEndsARunAtTheFirstCheckAfterItWithoutRaisingTheWindow) {
    add("64", "100", "Single left click", "1000");
    view.checks[view::Check::UntilStopped] = true;
    view.setFieldText(view::Field::TimeLimit, "1");  // minutes
    const auto start = fake.now;
    play();
    EXPECT_EQ(fake.now - start, 60000u) << "the slice that reaches the minute ends it";
    EXPECT_EQ(fake.logOf({"press left"}).size(), 60u);
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(label(), "60");

    // On top of a repeat count: whichever comes first.
    view.checks[view::Check::UntilStopped] = false;
    view.setFieldText(view::Field::Repeats, "3");
    list().selectRow(0);
    view.setFieldText(view::Field::TimeLimit, "90s");
    fake.clearLog();
    play();
    EXPECT_EQ(fake.logOf({"press left"}).size(), 3u);
    view.setFieldText(view::Field::TimeLimit, "2s");
    list().selectRow(0);
    fake.clearLog();
    play();
    EXPECT_EQ(fake.logOf({"press left"}).size(), 2u);
}

// --- the hold: waited in slices that pump, as a delay is

TEST_F(PlaybackTest, WhatEndsARunDuringAHoldLetsTheButtonUpAtOnceAndPlaysNothingMore) {
    std::ofstream(dir / "pressark.ini", std::ios::binary) << "[Hotkeys]\r\nStop=F10\r\n";
    struct Way {
        const char* name;
        std::function<void()> end;  // at 35 ms; none: the run's own time limit of 1 s
        int slices;                 // of the hold, until the pump that sees it
        bool shown;                 // the window comes back
    } ways[] = {
        {"the stop hotkey", [this] { fake.pressHotkey(0x79); }, 4, true},
        {"pressark --stop or a signal to --play", [this] { requestStop(); }, 4, true},
        {"closing the window (a signal to it)", [this] { view.close(); }, 4, false},
        {"the time limit", {}, 100, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        start();
        add("64", "100", "Single left click", "0");
        add("960", "100", "Single left click", "0");
        view.setFieldText(view::Field::Hold, "5000");
        view.setMinimizeOnStartChecked(true);
        if (way.end)
            fake.at(fake.now + 35, way.end);
        else
            view.setFieldText(view::Field::TimeLimit, "1s");
        EXPECT_EQ(play(), (Lines{"pump", "move 64 100", "press left"} + slices(way.slices) +
                           Lines{"release left"}));
        EXPECT_EQ(view.visible, way.shown);
    }

    // Between the two clicks of a double click: the second is not made.
    start();
    add("64", "100", "Double left click", "0");
    fake.at(fake.now + 25, [this] { requestStop(); });
    EXPECT_EQ(play(),
              (Lines{"pump", "move 64 100", "press left", "sleep 10", "release left"} + slices(2)));
}

TEST_F(PlaybackTest, AHoldEndsAtItsTimeFromThePressWhateverItsPumpsTake) {
    add("64", "100", "Single left click", "0");
    view.setFieldText(view::Field::Hold, "45");
    fake.everyPump = [this] { fake.now += 3; };  // each pump takes 3 ms
    play();
    ASSERT_EQ(fake.pressTimes.size(), 1u);
    EXPECT_EQ(fake.now - fake.pressTimes[0], 45u) << "released at its time, the run's end";
    EXPECT_EQ(fake.logOf({"pump"}).size(), 1u + 4u) << "the entry's own, then one each 10 ms";
}

TEST_F(PlaybackTest, AStartWhileAButtonIsDownIsIgnored) {
    add("64", "100", "Double left click", "20");
    view.setFieldText(view::Field::Hold, "30");
    fake.at(15, [this] { clickButton(Command::StartPlayback); });  // in the hold
    fake.at(45, [this] { clickButton(Command::StartPlayback); });  // between the clicks
    play();
    EXPECT_EQ(fake.logOf({"press", "release"}),
              (Lines{"press left", "release left", "press left", "release left"}));
}

// The schedule's time starts at the first press: a first pump or move that takes long (the
// first of a program under Wine) shortens no period.
TEST_F(PlaybackTest, ASlowStartShortensNoPeriod) {
    for (int i = 0; i < 3; ++i) add("64", "100", "Single left click", "100");
    for (std::int64_t lead : {0, 5}) {
        SCOPED_TRACE(lead);
        fake.pumpLeadMs = lead;
        fake.pressTimes.clear();
        list().selectRow(0);
        bool first = true;
        fake.everyPump = [this, &first] {
            if (first) fake.now += 15;
            first = false;
        };
        play();
        ASSERT_EQ(fake.pressTimes.size(), 3u);
        EXPECT_EQ(fake.pressTimes[1] - fake.pressTimes[0], 110u);
        EXPECT_EQ(fake.pressTimes[2] - fake.pressTimes[1], 110u);
    }
}

// At the pointer with a position spread: each click is drawn around the user's place, not
// around the run's own last draw; a move of the user's is followed.
TEST_F(PlaybackTest, AtThePointerTheSpreadStaysAroundWhereTheUserPutThePointer) {
    app().player().setSeeds([] { return 35; });
    view.checks[view::Check::AtPointer] = true;
    clickButton(Command::AddEntry);
    list().setText(0, Column::Delay, "0");
    view.setFieldText(view::Field::PositionSpread, "20");
    view.setFieldText(view::Field::Repeats, "300");
    fake.pointer = {960, 540};
    // Each entry takes its 10 ms hold: the user moves the pointer half way through.
    fake.at(1500, [this] {
        fake.pointer = {300, 700};
        fake.log.emplace_back("@ moved");
    });
    play();
    platform::PixelPoint user{960, 540};
    int clicks = 0, drawnAway = 0, afterMove = 0;
    for (const auto& line : fake.logOf({"move", "@ moved"})) {
        if (line == "@ moved") {
            user = {300, 700};
            continue;
        }
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "move %d %d", &x, &y), 2);
        EXPECT_LE(std::abs(x - user.x), 20) << "click " << clicks << ": " << line;
        EXPECT_LE(std::abs(y - user.y), 20) << "click " << clicks << ": " << line;
        if (x != user.x || y != user.y) ++drawnAway;
        if (user.x == 300) ++afterMove;
        ++clicks;
    }
    EXPECT_EQ(clicks, 300);
    EXPECT_GT(afterMove, 100);
    EXPECT_GT(drawnAway, 250) << "the spread is drawn";
}
