// Registration and routing of the global hotkeys.
#include <string>

#include "GeneralUnit.h"
#include "LocalOptions.h"
#include "Text.h"
#include "TpressarkMain.h"

namespace {

// The three hotkeys in the order they are registered, reported and routed.
struct HotkeySlot {
    view::HotkeyField control;
    std::int32_t TpressarkMain::State::*atom;
    const char* atomName;
    const char* failureWord;
};

constexpr HotkeySlot kHotkeySlots[] = {
    {view::HotkeyField::Start, &TpressarkMain::State::startAtom, "Ombrix_PK_START", "Start; "},
    {view::HotkeyField::Stop, &TpressarkMain::State::stopAtom, "Ombrix_PK_STOP", "Stop; "},
    {view::HotkeyField::Capture, &TpressarkMain::State::captureAtom, "Ombrix_PK_CAPTURE",
     "Capture; "},
};

}  // namespace

void TpressarkMain::RegisterHotkeys() {
    // A system without global hotkeys refuses all three the same way: one notice, once, says
    // so instead of a failure box at every start and every Set; with no hotkey set there is
    // nothing to say.
    bool anySet = false;
    for (const HotkeySlot& slot : kHotkeySlots) anySet = anySet || view_.hotkeyValue(slot.control);
    if (const std::string notice = platform_.hotkeys.unavailableNotice(); !notice.empty()) {
        if (!anySet) return;
        if (!state_.hotkeysNoticeShown) {
            state_.hotkeysNoticeShown = true;
            platform_.dialogs.messageBox(notice, platform::BoxKind::Warning);
        }
        return;
    }
    std::string failures;
    for (const HotkeySlot& slot : kHotkeySlots) {
        const std::uint16_t value = view_.hotkeyValue(slot.control);
        if (value == 0) continue;
        std::uint16_t key = 0;
        std::uint32_t modifiers = 0;
        general::ShortCutToHotKey(value, key, modifiers);
        // The hotkey holds its atom even when the system refuses the combination.
        state_.*slot.atom = platform_.hotkeys.globalAddAtom(slot.atomName);
        if (!platform_.hotkeys.registerHotKey(state_.*slot.atom, modifiers, key))
            failures += slot.failureWord;
    }
    if (!failures.empty())
        platform_.dialogs.messageBox("The following hotkeys could not be registered: [" +
                                         platform::trim(failures) + "]. Please try other hotkeys.",
                                     platform::BoxKind::Warning);
}

void TpressarkMain::UnregisterHotkeys() {
    for (const HotkeySlot& slot : kHotkeySlots)
        if (state_.*slot.atom != 0) platform_.hotkeys.unregisterHotKey(state_.*slot.atom);
    for (const HotkeySlot& slot : kHotkeySlots)
        if (state_.*slot.atom != 0) {
            platform_.hotkeys.globalDeleteAtom(static_cast<std::uint16_t>(state_.*slot.atom));
            state_.*slot.atom = 0;
        }
}

void TpressarkMain::setHotkeysBtnClick() {
    UnregisterHotkeys();
    RegisterHotkeys();
    // Stored whether or not they registered: a refused one is tried again at the next start.
    localOptions->startHotkey = view_.hotkeyValue(view::HotkeyField::Start);
    localOptions->stopHotkey = view_.hotkeyValue(view::HotkeyField::Stop);
    localOptions->captureHotkey = view_.hotkeyValue(view::HotkeyField::Capture);
}

void TpressarkMain::WMHotKey(int id) {
    // Three separate tests: a hotkey without an atom (0) matches nothing.
    if (state_.startAtom != 0 && id == state_.startAtom)
        startBtnClick();  // returns when the run has ended
    if (state_.stopAtom != 0 && id == state_.stopAtom) requestStop();
    if (state_.captureAtom != 0 && id == state_.captureAtom) advancedCaptureBtnClick();
}
