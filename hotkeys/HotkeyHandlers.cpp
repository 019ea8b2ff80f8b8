// Registration and routing of the global hotkeys.
#include <string>

#include "GeneralUnit.h"
#include "HotKeyEdit.h"
#include "LocalOptions.h"
#include "Toolkit.h"
#include "TpressarkMain.h"

namespace {

// The three hotkeys in the order they are registered, reported and routed.
struct HotkeySlot {
    HotKeyEdit* TpressarkMain::*control;
    std::int32_t TpressarkMain::*atom;
    const char* atomName;
    const char* failureWord;
};

}  // namespace

void TpressarkMain::RegisterHotkeys() {
    const HotkeySlot hotkeyRows[] = {
        {&TpressarkMain::HotKey1, &TpressarkMain::startAtom, "Ombrix_PK_START", "Start; "},
        {&TpressarkMain::HotKey2, &TpressarkMain::stopAtom, "Ombrix_PK_STOP", "Stop; "},
        {&TpressarkMain::HotKey3, &TpressarkMain::captureAtom, "Ombrix_PK_CAPTURE", "Capture; "},
    };
    std::string failures;
    for (const HotkeySlot& slot : hotkeyRows) {
        const std::uint16_t value = (this->*slot.control)->value();
        if (value == 0) continue;
        std::uint16_t key = 0;
        std::uint32_t modifiers = 0;
        general::ShortCutToHotKey(value, key, modifiers);
        // The hotkey holds its atom even when the system refuses the combination.
        this->*slot.atom = platform_.hotkeys.globalAddAtom(slot.atomName);
        if (!platform_.hotkeys.registerHotKey(this, this->*slot.atom, modifiers, key))
            failures += slot.failureWord;
    }
    if (!failures.empty())
        platform_.dialogs.messageBox("The following hotkeys could not be registered: [" +
                                         platform::trim(failures) + "]. Please try other hotkeys.",
                                     platform::BoxKind::Warning);
}

void TpressarkMain::UnregisterHotkeys() {
    std::int32_t* atoms[] = {&startAtom, &stopAtom, &captureAtom};
    for (std::int32_t* atom : atoms)
        if (*atom != 0) platform_.hotkeys.unregisterHotKey(this, *atom);
    for (std::int32_t* atom : atoms)
        if (*atom != 0) {
            platform_.hotkeys.globalDeleteAtom(static_cast<std::uint16_t>(*atom));
            *atom = 0;
        }
}

void TpressarkMain::setHotkeysBtnClick() {
    UnregisterHotkeys();
    RegisterHotkeys();
    // Stored whether or not they registered: a refused one is tried again at the next start.
    localOptions->startHotkey = HotKey1->value();
    localOptions->stopHotkey = HotKey2->value();
    localOptions->captureHotkey = HotKey3->value();
}

void TpressarkMain::WMHotKey(int id) {
    // Three separate tests: a hotkey without an atom (0) matches nothing.
    if (startAtom != 0 && id == startAtom) startBtnClick();  // returns when the run has ended
    if (stopAtom != 0 && id == stopAtom) stopRequested = true;
    if (captureAtom != 0 && id == captureAtom) advancedCaptureBtnClick();
}
