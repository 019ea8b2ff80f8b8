// The Windows backend's hotkeys: each binding holds a global atom of its name (also when the
// system refuses the combination) until it is unbound, registers the combination's MOD_* and
// key, and a WM_HOTKEY naming the atom reaches the press handler with the binding's id.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/platform/HotkeyCombo.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Platform.h"

using namespace pressark;
using platform::HotkeyCombo;
using platform::win32::Win32Platform;

namespace {

// A key no desktop binds, so that the system's answers are about this test only.
constexpr std::uint16_t kKey = VK_F22;
const HotkeyCombo kCombo = HotkeyCombo::of(kKey, true, true, true);

class Win32HotkeysTest : public testing::Test {
  protected:
    void SetUp() override {
        system.setPressHandler([this](int id) { pressed.push_back(id); });
    }

    // Names of this process only: the atom table is the whole session's.
    static std::string name(const char* what) {
        return std::string("PressarkTest_") + what + "_" + std::to_string(GetCurrentProcessId());
    }
    static ATOM atomOf(const std::string& name) {
        return GlobalFindAtomW(platform::win32::wide(name).c_str());
    }
    // What the system posts when the hotkey registered under the atom is pressed.
    void postPress(ATOM atom) {
        const HWND messages = FindWindowExW(HWND_MESSAGE, nullptr, L"PressarkMessages", nullptr);
        ASSERT_NE(messages, nullptr);
        PostMessageW(messages, WM_HOTKEY, atom, 0);
        system.processMessages();
    }
    // Whether the system still takes the combination from another owner.
    static bool comboFree(UINT modifiers, UINT vk) {
        if (!RegisterHotKey(nullptr, 0x0BAD, modifiers, vk)) return false;
        UnregisterHotKey(nullptr, 0x0BAD);
        return true;
    }

    Win32Platform system{"C:\\pressark-test\\pressark.exe", "0.0.0.0"};
    std::vector<int> pressed;
};

TEST_F(Win32HotkeysTest, ABindingHoldsItsAtomAndAPressOfItReachesItsId) {
    const std::string start = name("START");
    ASSERT_EQ(atomOf(start), 0);
    ASSERT_TRUE(system.bind(1, start, kCombo));
    const ATOM atom = atomOf(start);
    ASSERT_NE(atom, 0);
    postPress(atom);
    EXPECT_EQ(pressed, std::vector<int>{1});

    // A second bind of the id and one unbind leave no count of the atom behind.
    ASSERT_TRUE(system.bind(1, start, kCombo));
    system.unbind(1);
    EXPECT_EQ(atomOf(start), 0);
    EXPECT_TRUE(comboFree(MOD_SHIFT | MOD_CONTROL | MOD_ALT, kKey));
    // The atom's press now reaches no id; an id never bound is ignored.
    postPress(atom);
    EXPECT_EQ(pressed, std::vector<int>{1});
    system.unbind(7);
}

TEST_F(Win32HotkeysTest, ARefusedCombinationKeepsItsAtomUntilUnbound) {
    const std::string start = name("START"), stop = name("STOP");
    ASSERT_TRUE(system.bind(1, start, kCombo));
    EXPECT_FALSE(system.bind(2, stop, kCombo));  // taken, by this process
    EXPECT_NE(atomOf(stop), 0);
    system.unbind(2);
    EXPECT_EQ(atomOf(stop), 0);
    EXPECT_NE(atomOf(start), 0);  // the other binding keeps its own
    system.unbind(1);
}

TEST_F(Win32HotkeysTest, TheCombinationsModifiersAreTheSystemsModifiers) {
    const struct {
        bool shift, ctrl, alt;
        UINT modifiers;
    } cases[] = {
        {false, false, false, 0},
        {true, false, false, MOD_SHIFT},
        {false, true, false, MOD_CONTROL},
        {false, false, true, MOD_ALT},
        {true, true, true, MOD_SHIFT | MOD_CONTROL | MOD_ALT},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(system.bind(1, name("START"), HotkeyCombo::of(kKey, c.shift, c.ctrl, c.alt)))
            << c.modifiers;
        // The system holds exactly that combination: the same key with other modifiers is free.
        EXPECT_FALSE(comboFree(c.modifiers, kKey)) << c.modifiers;
        EXPECT_TRUE(comboFree(c.modifiers ^ MOD_SHIFT, kKey)) << c.modifiers;
        system.unbind(1);
    }
}

}  // namespace
