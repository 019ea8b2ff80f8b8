#pragma once
// The three global hotkeys: bound to the system, refusals reported, presses handed on as the
// action they stand for. The stop hotkey is shared with another copy of the program (the
// window beside a --play run): whichever holds it stops the other's run too, and the other
// takes it once it is let go.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/FailureReport.h"
#include "core/hotkeys/OtherCopies.h"
#include "core/platform/HotkeyCombo.h"
#include "core/platform/Platform.h"

namespace pressark::hotkeys {

enum class HotkeyAction { Start, Stop, Capture };

// One combination per action, in the order they are bound, reported and dispatched; an empty
// one binds nothing.
struct HotkeyCombos {
    platform::HotkeyCombo start, stop, capture;
};

class HotkeyBindings {
  public:
    // onHotkey: a press of a bound combination, through the event loop, guarded by failures.
    HotkeyBindings(platform::Hotkeys& system, platform::Dialogs& dialogs, FailureReport& failures,
                   std::function<void(HotkeyAction)> onHotkey);
    // Gives every binding back.
    ~HotkeyBindings();
    HotkeyBindings(const HotkeyBindings&) = delete;
    HotkeyBindings& operator=(const HotkeyBindings&) = delete;

    // Shares the stop hotkey with the other copy of the program (before the first bind): a
    // press of it sends the other copy a stop too, and a stop combination refused while the
    // other copy runs is its own: it is not reported, but taken once the other lets it go.
    void shareStopWith(OtherCopies* others) { others_ = others; }
    // How often a stop hotkey refused for the other copy's is tried again.
    static constexpr int kRetryMs = 500;

    // Binds each combination that is set; the refused ones are named in one warning. A
    // system without global hotkeys gives its notice once instead (and nothing when none is
    // set).
    void bind(const HotkeyCombos& combos);
    // Makes the notice once for good rather than once per start: shownBefore tells whether it
    // was shown at an earlier start, remember notes that it has been.
    void rememberNotice(std::function<bool()> shownBefore, std::function<void()> remember) {
        noticeShownBefore_ = std::move(shownBefore);
        rememberNotice_ = std::move(remember);
    }
    void unbindAll();
    // Whether the action holds a binding (also one the system refused, until unbindAll).
    bool holds(HotkeyAction action) const;
    // Whether the stop hotkey waits for the other copy to let its combination go.
    bool waitsForOtherCopy() const { return waiting_.has_value(); }

    // The id a binding has with the system.
    static int idOf(HotkeyAction action) { return static_cast<int>(action) + 1; }

  private:
    void waitForOtherCopy(platform::HotkeyCombo stop);
    void retryStop();
    void endWaiting();
    void reportRefused(const std::string& failures);

    platform::Hotkeys& system_;
    platform::Dialogs& dialogs_;
    FailureReport& failures_;
    OtherCopies* others_ = nullptr;
    std::optional<platform::HotkeyCombo> waiting_;  // the stop combination the other copy holds
    std::array<bool, 3> held_{};
    bool noticeShown_ = false;
    std::function<bool()> noticeShownBefore_;
    std::function<void()> rememberNotice_;
};

}  // namespace pressark::hotkeys
