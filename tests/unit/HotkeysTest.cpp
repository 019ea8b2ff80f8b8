// The three global hotkeys with the fake system: registration, the warning about refused
// ones, "Set", routing of presses.
#include "CoreFixture.h"
#include "LocalOptions.h"

namespace {

const char* const kWarningStart = "warning: The following hotkeys could not be registered: [";
const char* const kWarningEnd = "]. Please try other hotkeys.";

std::string warning(const std::string& failures) {
    return kWarningStart + failures + kWarningEnd;
}

// "register c000 3 76" -> "3 76": the atom id changes from one "Set" to the next.
std::vector<std::string> registrations(const platform::FakePlatform& fake) {
    std::vector<std::string> out;
    for (const std::string& line : fake.logOf({"register"})) out.push_back(line.substr(14));
    return out;
}

using HotkeysTest = CoreTest;

TEST_F(HotkeysTest, StartUpRegistersTheStoredHotkeysInOrder) {
    auto& m = open();
    EXPECT_EQ(fake.logOf({"register", "unregister"}),
              (std::vector<std::string>{"register c000 0 76", "register c001 0 77",
                                        "register c002 0 78"}));
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(m.state().startAtom, 0xC000);
    EXPECT_EQ(m.state().stopAtom, 0xC001);
    EXPECT_EQ(m.state().captureAtom, 0xC002);
    EXPECT_EQ(fake.atoms.at("Ombrix_PK_START"), std::make_pair(std::uint16_t(0xC000), 1));
    EXPECT_EQ(fake.atoms.at("Ombrix_PK_STOP"), std::make_pair(std::uint16_t(0xC001), 1));
    EXPECT_EQ(fake.atoms.at("Ombrix_PK_CAPTURE"), std::make_pair(std::uint16_t(0xC002), 1));
    EXPECT_EQ(view.hotkeys[0], 0x76);

    // Closing withdraws them and releases the atoms.
    view.close();
    EXPECT_EQ(fake.registeredCount(), 0);
    EXPECT_TRUE(fake.atoms.empty());
}

TEST_F(HotkeysTest, AllThreeRefusedAtStartUpAreReportedOnceInOrder) {
    fake.takenCombos = {{0, 0x78}, {0, 0x76}, {0, 0x77}};
    auto& m = open();
    EXPECT_EQ(fake.boxes, std::vector<std::string>{warning("Start; Stop; Capture;")});
    // Refused hotkeys still hold their atoms, and their controls keep the values.
    EXPECT_NE(m.state().startAtom, 0);
    EXPECT_NE(m.state().captureAtom, 0);
    EXPECT_EQ(view.hotkeys[2], 0x78);
}

TEST_F(HotkeysTest, SetReRegistersAndStoresEvenRefusedValues) {
    auto& m = open();
    fake.clearLog();
    view.setHotkeyValue(view::HotkeyField::Start, 0xC076);  // Ctrl+Alt+F7
    view.setHotkeyValue(view::HotkeyField::Stop, 0xC076);   // the same combination: stop is refused
    view.setHotkeyValue(view::HotkeyField::Capture, 0x2077);  // Shift+F8
    clickButton(&TpressarkMain::setHotkeysBtnClick);

    const auto unregisters = fake.logOf({"unregister"});
    EXPECT_EQ(unregisters,
              (std::vector<std::string>{"unregister c000", "unregister c001", "unregister c002"}));
    EXPECT_EQ(registrations(fake), (std::vector<std::string>{"3 76", "3 76", "4 77"}));
    EXPECT_EQ(fake.boxes, std::vector<std::string>{warning("Stop;")});
    EXPECT_EQ(m.options().startHotkey, 0xC076);
    EXPECT_EQ(m.options().stopHotkey, 0xC076);
    EXPECT_EQ(m.options().captureHotkey, 0x2077);
    EXPECT_EQ(fake.atoms.size(), 3u);  // each atom counted once, not once per "Set"
    for (const auto& [name, entry] : fake.atoms) EXPECT_EQ(entry.second, 1) << name;

    // The press reaches the start hotkey only; stop holds its atom but no registration.
    fake.pressHotkey(platform::kModControl | platform::kModAlt, 0x76);
    settle();
    EXPECT_FALSE(m.state().stopRequested);
}

TEST_F(HotkeysTest, ASystemWithoutGlobalHotkeysGivesOneNoticeAndKeepsTheValues) {
    fake.hotkeysUnavailable = "No global hotkeys here: bind keys to pressark --start.";
    auto& m = open();
    view.setHotkeyValue(view::HotkeyField::Stop, 0xC076);
    clickButton(&TpressarkMain::setHotkeysBtnClick);
    EXPECT_EQ(fake.boxes, std::vector<std::string>{"warning: " + fake.hotkeysUnavailable})
        << "one notice for start-up and Set together, no failure box";
    EXPECT_TRUE(fake.logOf({"register"}).empty());
    EXPECT_EQ(m.state().startAtom, 0);
    EXPECT_EQ(m.options().stopHotkey, 0xC076) << "the values stay for a session that has them";
    EXPECT_EQ(m.options().startHotkey, 0x76);
}

TEST_F(HotkeysTest, EmptiedControlsWithdrawTheirHotkeys) {
    auto& m = open();
    view.setHotkeyValue(view::HotkeyField::Start, 0);
    clickButton(&TpressarkMain::setHotkeysBtnClick);
    EXPECT_EQ(m.state().startAtom, 0);
    EXPECT_EQ(fake.atoms.count("Ombrix_PK_START"), 0u);
    EXPECT_FALSE(fake.pressHotkey(0, 0x76));  // the former combination does nothing
    EXPECT_EQ(m.options().startHotkey, 0);
    EXPECT_EQ(fake.registeredCount(), 2);

    // All three empty: nothing registered, no warning, no atom.
    view.setHotkeyValue(view::HotkeyField::Stop, 0);
    view.setHotkeyValue(view::HotkeyField::Capture, 0);
    fake.clearLog();
    clickButton(&TpressarkMain::setHotkeysBtnClick);
    EXPECT_TRUE(fake.logOf({"register"}).empty());
    EXPECT_EQ(fake.registeredCount(), 0);
    EXPECT_TRUE(fake.atoms.empty());
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_FALSE(fake.pressHotkey(0, 0x77));
}

TEST_F(HotkeysTest, StopHotkeySetsTheStopRequest) {
    auto& m = open();
    ASSERT_FALSE(m.state().stopRequested);
    fake.pressHotkey(0, 0x78);  // capture: not a stop
    settle();
    EXPECT_FALSE(m.state().stopRequested);
    EXPECT_TRUE(fake.pressHotkey(0, 0x77));
    EXPECT_FALSE(m.state().stopRequested);  // posted: handled by the event loop, not at once
    settle();
    EXPECT_TRUE(m.state().stopRequested);
}

}  // namespace
