#include "core/hotkeys/HotkeyBindings.h"

#include <string>

#include "core/text/Text.h"

namespace pressark::hotkeys {

namespace {

// The three hotkeys in the order they are bound, reported and dispatched.
struct Slot {
    HotkeyAction action;
    platform::HotkeyCombo HotkeyCombos::*combo;
    const char* name;  // the system-wide name of the binding
    const char* failureWord;
};

constexpr Slot kSlots[] = {
    {HotkeyAction::Start, &HotkeyCombos::start, "Ombrix_PK_START", "Start; "},
    {HotkeyAction::Stop, &HotkeyCombos::stop, "Ombrix_PK_STOP", "Stop; "},
    {HotkeyAction::Capture, &HotkeyCombos::capture, "Ombrix_PK_CAPTURE", "Capture; "},
};

std::size_t indexOf(HotkeyAction action) {
    return static_cast<std::size_t>(action);
}

}  // namespace

HotkeyBindings::HotkeyBindings(platform::Hotkeys& system, platform::Dialogs& dialogs,
                               FailureReport& failures, std::function<void(HotkeyAction)> onHotkey)
    : system_(system), dialogs_(dialogs), failures_(failures) {
    // A press may arrive in any loop that takes messages, the run's pumps and modal boxes
    // included; it is guarded like every other command.
    system_.setPressHandler([this, onHotkey = std::move(onHotkey)](int id) {
        for (const Slot& slot : kSlots)
            if (held_[indexOf(slot.action)] && id == idOf(slot.action))
                failures_.guarded([&] {
                    onHotkey(slot.action);
                    // This copy's own run first: the other's answer takes a moment.
                    if (slot.action == HotkeyAction::Stop && others_) others_->stopRuns();
                });
    });
}

HotkeyBindings::~HotkeyBindings() {
    endWaiting();
    system_.setPressHandler(nullptr);
}

void HotkeyBindings::bind(const HotkeyCombos& combos) {
    // A system without global hotkeys refuses all three the same way: one notice, once, says
    // so instead of a failure box at every start and every Set; with no hotkey set there is
    // nothing to say.
    bool anySet = false;
    for (const Slot& slot : kSlots) anySet = anySet || !(combos.*slot.combo).empty();
    if (const std::string notice = system_.unavailableNotice(); !notice.empty()) {
        if (!anySet) return;
        if (!noticeShown_ && !(noticeShownBefore_ && noticeShownBefore_())) {
            noticeShown_ = true;
            if (rememberNotice_) rememberNotice_();
            dialogs_.messageBox(notice, platform::BoxKind::Warning);
        }
        return;
    }
    std::string failures;
    for (const Slot& slot : kSlots) {
        const platform::HotkeyCombo combo = combos.*slot.combo;
        if (combo.empty()) continue;
        // The binding holds its name even when the system refuses the combination.
        held_[indexOf(slot.action)] = true;
        if (system_.bind(idOf(slot.action), slot.name, combo)) continue;
        if (slot.action == HotkeyAction::Stop && others_ && others_->running())
            waitForOtherCopy(combo);
        else
            failures += slot.failureWord;
    }
    reportRefused(failures);
}

void HotkeyBindings::reportRefused(const std::string& failures) {
    if (!failures.empty())
        dialogs_.messageBox("The following hotkeys could not be registered: [" +
                                text::trim(failures) + "]. Please try other hotkeys.",
                            platform::BoxKind::Warning);
}

void HotkeyBindings::waitForOtherCopy(platform::HotkeyCombo stop) {
    waiting_ = stop;
    others_->retryEvery(kRetryMs, [this] { failures_.guarded([this] { retryStop(); }); });
}

void HotkeyBindings::retryStop() {
    if (!waiting_) return;
    const Slot& slot = kSlots[indexOf(HotkeyAction::Stop)];
    const int id = idOf(HotkeyAction::Stop);
    system_.unbind(id);  // the refused binding gives its name back before it asks again
    if (system_.bind(id, slot.name, *waiting_)) return endWaiting();
    if (others_->running()) return;
    // The other copy has let go, yet the combination is still refused: another program
    // holds it.
    endWaiting();
    reportRefused(slot.failureWord);
}

void HotkeyBindings::endWaiting() {
    if (!waiting_) return;
    waiting_.reset();
    others_->stopRetrying();
}

void HotkeyBindings::unbindAll() {
    endWaiting();
    for (const Slot& slot : kSlots) {
        bool& held = held_[indexOf(slot.action)];
        if (held) system_.unbind(idOf(slot.action));
        held = false;
    }
}

bool HotkeyBindings::holds(HotkeyAction action) const {
    return held_[indexOf(action)];
}

}  // namespace pressark::hotkeys
