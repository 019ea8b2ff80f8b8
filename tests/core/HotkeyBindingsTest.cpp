// The three global hotkeys with the fake system: binding, the warning about refused ones,
// "Set", routing of presses, and the stop hotkey shared with a --play run beside the window.
#include "core/settings/Settings.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;
using hotkeys::HotkeyAction;
using hotkeys::HotkeyBindings;

namespace {

const char* const kWarningStart = "warning: The following hotkeys could not be registered: [";
const char* const kWarningEnd = "]. Please try other hotkeys.";

std::string warning(const std::string& failures) {
    return kWarningStart + failures + kWarningEnd;
}

using Lines = std::vector<std::string>;

using HotkeysTest = CoreTest;

TEST_F(HotkeysTest, StartUpBindsTheStoredHotkeysInOrder) {
    auto& m = start();
    EXPECT_EQ(fake.logOf({"bind", "unbind"}),
              (Lines{"bind 1 Ombrix_PK_START 0076", "bind 2 Ombrix_PK_STOP 0077",
                     "bind 3 Ombrix_PK_CAPTURE 0078"}));
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_TRUE(m.hotkeys().holds(HotkeyAction::Start));
    EXPECT_TRUE(m.hotkeys().holds(HotkeyAction::Stop));
    EXPECT_TRUE(m.hotkeys().holds(HotkeyAction::Capture));
    EXPECT_EQ(fake.heldNames,
              (std::map<std::string, int>{
                  {"Ombrix_PK_START", 1}, {"Ombrix_PK_STOP", 1}, {"Ombrix_PK_CAPTURE", 1}}));
    EXPECT_EQ(fake.boundCount(), 3);
    EXPECT_EQ(view.hotkeys[0], 0x76);

    // Closing gives every binding and every name back.
    view.close();
    EXPECT_EQ(fake.boundCount(), 0);
    EXPECT_TRUE(fake.heldNames.empty());
    EXPECT_FALSE(m.hotkeys().holds(HotkeyAction::Start));
}

TEST_F(HotkeysTest, AllThreeRefusedAtStartUpAreReportedOnceInOrder) {
    fake.takenCombos = {0x78, 0x76, 0x77};
    auto& m = start();
    EXPECT_EQ(fake.boxes, Lines{warning("Start; Stop; Capture;")});
    // Refused hotkeys still hold their names, and their controls keep the values.
    EXPECT_TRUE(m.hotkeys().holds(HotkeyAction::Start));
    EXPECT_TRUE(m.hotkeys().holds(HotkeyAction::Capture));
    EXPECT_EQ(fake.heldNames.count("Ombrix_PK_START"), 1u);
    EXPECT_EQ(fake.heldNames.count("Ombrix_PK_CAPTURE"), 1u);
    EXPECT_EQ(fake.boundCount(), 0);
    EXPECT_EQ(view.hotkeys[2], 0x78);

    // Until they are given back.
    view.close();
    EXPECT_TRUE(fake.heldNames.empty());
}

TEST_F(HotkeysTest, SetRebindsAndStoresEvenRefusedValues) {
    auto& m = start();
    fake.clearLog();
    view.setHotkeyValue(view::HotkeyField::Start, 0xC076);  // Ctrl+Alt+F7
    view.setHotkeyValue(view::HotkeyField::Stop, 0xC076);   // the same combination: stop is refused
    view.setHotkeyValue(view::HotkeyField::Capture, 0x2077);  // Shift+F8
    clickButton(Command::ApplyHotkeys);

    EXPECT_EQ(fake.logOf({"bind", "unbind"}),
              (Lines{"unbind 1", "unbind 2", "unbind 3", "bind 1 Ombrix_PK_START c076",
                     "bind 2 Ombrix_PK_STOP c076", "bind 3 Ombrix_PK_CAPTURE 2077"}));
    EXPECT_EQ(fake.boxes, Lines{warning("Stop;")});
    EXPECT_EQ(m.settings().startHotkey, 0xC076);
    EXPECT_EQ(m.settings().stopHotkey, 0xC076);
    EXPECT_EQ(m.settings().captureHotkey, 0x2077);
    EXPECT_EQ(fake.heldNames.size(), 3u);  // each name held once, not once per "Set"
    for (const auto& [name, holds] : fake.heldNames) EXPECT_EQ(holds, 1) << name;

    // The press reaches the start hotkey only; stop holds its name but no binding.
    fake.pressHotkey(0xC076);
    settle();
    EXPECT_FALSE(m.stops().requested());
}

TEST_F(HotkeysTest, ASystemWithoutGlobalHotkeysGivesOneNoticeAndKeepsTheValues) {
    fake.hotkeysUnavailable = "No global hotkeys here: bind keys to pressark --start.";
    auto& m = start();
    view.setHotkeyValue(view::HotkeyField::Stop, 0xC076);
    clickButton(Command::ApplyHotkeys);
    EXPECT_EQ(fake.boxes, Lines{"warning: " + fake.hotkeysUnavailable})
        << "one notice for start-up and Set together, no failure box";
    EXPECT_TRUE(fake.logOf({"bind"}).empty());
    EXPECT_FALSE(m.hotkeys().holds(HotkeyAction::Start));
    EXPECT_EQ(m.settings().stopHotkey, 0xC076) << "the values stay for a session that has them";
    EXPECT_EQ(m.settings().startHotkey, 0x76);
}

// The box comes at the program's first start only, remembered in the settings file; the
// window's hint keeps saying it.
TEST_F(HotkeysTest, TheNoticeBoxComesAtTheFirstStartOnly) {
    fake.hotkeysUnavailable = "No global hotkeys here.";
    start();
    EXPECT_EQ(fake.boxes, Lines{"warning: No global hotkeys here."});
    fake.boxes.clear();
    start();  // the next start, with the same settings file
    clickButton(Command::ApplyHotkeys);
    EXPECT_EQ(fake.boxes, Lines{});
}

TEST_F(HotkeysTest, EmptiedControlsWithdrawTheirHotkeys) {
    auto& m = start();
    view.setHotkeyValue(view::HotkeyField::Start, 0);
    clickButton(Command::ApplyHotkeys);
    EXPECT_FALSE(m.hotkeys().holds(HotkeyAction::Start));
    EXPECT_EQ(fake.heldNames.count("Ombrix_PK_START"), 0u);
    EXPECT_FALSE(fake.pressHotkey(0x76));  // the former combination does nothing
    EXPECT_EQ(m.settings().startHotkey, 0);
    EXPECT_EQ(fake.boundCount(), 2);

    // All three empty: nothing bound, no warning, no name held.
    view.setHotkeyValue(view::HotkeyField::Stop, 0);
    view.setHotkeyValue(view::HotkeyField::Capture, 0);
    fake.clearLog();
    clickButton(Command::ApplyHotkeys);
    EXPECT_TRUE(fake.logOf({"bind"}).empty());
    EXPECT_EQ(fake.boundCount(), 0);
    EXPECT_TRUE(fake.heldNames.empty());
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_FALSE(fake.pressHotkey(0x77));
}

TEST_F(HotkeysTest, StopHotkeySetsTheStopRequest) {
    auto& m = start();
    ASSERT_FALSE(m.stops().requested());
    fake.pressHotkey(0x78);  // capture: not a stop
    settle();
    EXPECT_FALSE(m.stops().requested());
    EXPECT_TRUE(fake.pressHotkey(0x77));
    EXPECT_FALSE(m.stops().requested());  // posted: handled by the event loop, not at once
    settle();
    EXPECT_TRUE(m.stops().requested());
}

// A --play run of this user holds F8 as the window starts: the window says nothing of it,
// also at Set, and takes the key once the run has let it go.
TEST_F(HotkeysTest, AStopHotkeyTheOtherCopyHoldsIsTakenOnceItIsLetGo) {
    fake.takenCombos = {0x77};
    fake.otherCopyRunning = true;
    auto& m = start();
    EXPECT_EQ(fake.boxes, Lines{});
    EXPECT_TRUE(m.hotkeys().waitsForOtherCopy());
    fake.passTime(10 * HotkeyBindings::kRetryMs);
    clickButton(Command::ApplyHotkeys);
    fake.passTime(10 * HotkeyBindings::kRetryMs);
    EXPECT_EQ(fake.boxes, Lines{});
    EXPECT_FALSE(fake.pressHotkey(0x77)) << "F8 is still the run's";

    // The run ends: it lets the key go, then its channel closes.
    fake.takenCombos.clear();
    fake.otherCopyRunning = false;
    fake.passTime(HotkeyBindings::kRetryMs);
    EXPECT_FALSE(m.hotkeys().waitsForOtherCopy());
    EXPECT_FALSE(fake.retrying());
    EXPECT_EQ(fake.heldNames.at("Ombrix_PK_STOP"), 1) << "the retries leak no name";
    EXPECT_TRUE(fake.pressHotkey(0x77));
    settle();
    EXPECT_TRUE(m.stops().requested());
    EXPECT_EQ(fake.boxes, Lines{});
}

// The copy that holds the stop hotkey ends the other copy's run too; the other hotkeys are its
// own.
TEST_F(HotkeysTest, TheStopHotkeyAlsoStopsTheOtherCopysRun) {
    fake.otherCopyRunning = true;
    auto& m = start();
    fake.pressHotkey(0x78);  // capture
    settle();
    EXPECT_EQ(fake.logOf({"stop the other"}), Lines{});
    fake.pressHotkey(0x77);
    settle();
    EXPECT_TRUE(m.stops().requested());
    EXPECT_EQ(fake.logOf({"stop the other"}), Lines{"stop the other copy"});
}

// Refused while the other copy ran, and still refused once it has gone: another program holds
// the key, and the warning says so once; closing the window ends the retries.
TEST_F(HotkeysTest, AStopHotkeyStillTakenOnceTheOtherCopyHasGoneIsReported) {
    fake.takenCombos = {0x77};
    fake.otherCopyRunning = true;
    auto& m = start();
    fake.otherCopyRunning = false;
    fake.passTime(HotkeyBindings::kRetryMs);
    EXPECT_EQ(fake.boxes, Lines{warning("Stop;")});
    EXPECT_FALSE(m.hotkeys().waitsForOtherCopy());
    fake.passTime(10 * HotkeyBindings::kRetryMs);
    EXPECT_EQ(fake.boxes.size(), 1u);
    EXPECT_TRUE(m.hotkeys().holds(HotkeyAction::Stop)) << "it holds its name, as any refused one";

    // Waiting again, the window closes: no retry outlives its bindings.
    clickButton(Command::ApplyHotkeys);
    EXPECT_EQ(fake.boxes.size(), 2u) << "no other copy: refused as ever";
    fake.otherCopyRunning = true;
    clickButton(Command::ApplyHotkeys);
    EXPECT_TRUE(fake.retrying());
    view.close();
    EXPECT_FALSE(fake.retrying());
    EXPECT_TRUE(fake.heldNames.empty());
}

}  // namespace
