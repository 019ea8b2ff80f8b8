#pragma once
// Advanced capture: records the user's own left and right presses anywhere on the desktop
// into the click list, through the system's input hook.

#include <cstdint>
#include <string>

#include "core/FailureReport.h"
#include "core/clicklist/ClickEntries.h"
#include "core/clicklist/ClickList.h"
#include "core/clicklist/ClickListHistory.h"
#include "core/platform/Platform.h"
#include "core/view/View.h"

namespace pressark::capture {

class Recorder {
  public:
    // A capture's entries are one step of the history.
    Recorder(platform::Platform platform, clicklist::ClickList& list,
             clicklist::ClickListHistory& history, view::ListDisplay& display,
             view::WindowFrame& frame, view::CaptureButton& button, FailureReport& failures);
    // Gives a hook that is still installed back.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The capture button and the capture hotkey: starts a capture (hiding the window first
    // when asked) or stops the one running.
    void toggle(bool hideWindowFirst);
    void start(bool hideWindowFirst);
    void stop();
    // A press the hook recorded, at its own event time.
    void onPress(const platform::RecordedPress& press);
    // The recording was lost without our asking.
    void onHookLost();
    // A press at the tick count of now, as the hook would hand it on; false, after the entry
    // rule's box, when its texts are refused.
    bool addCapturedClick(const clicklist::EntryTexts& texts);
    // The window closes: the hook is given back, the capture stays on in name.
    void releaseHook();

    bool capturing() const { return capturing_; }
    // Whether the capture button offers to stop a capture (it changes before the outcome is
    // known, so a refused start still offers to stop).
    bool captureButtonOffersStop() const { return buttonOffersStop_; }
    platform::HookHandle hookHandle() const { return hook_; }

  private:
    bool addCapturedClick(const clicklist::EntryTexts& texts, std::uint32_t now);
    void showButtonState();
    platform::HookHandle installHook();

    platform::Platform platform_;
    clicklist::ClickList& list_;
    clicklist::ClickListHistory& history_;
    // The history's key of this capture's step: its presses join one step while nothing else
    // changes the list between them.
    std::uint64_t captureStep_ = 0;
    view::ListDisplay& display_;
    view::WindowFrame& frame_;
    view::CaptureButton& button_;
    FailureReport& failures_;
    bool capturing_ = false;
    bool buttonOffersStop_ = false;
    platform::HookHandle hook_ = 0;
    bool released_ = false;
};

}  // namespace pressark::capture
