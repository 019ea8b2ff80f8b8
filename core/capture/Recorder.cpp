#include "core/capture/Recorder.h"

#include <optional>

#include "core/capture/CapturedClick.h"
#include "core/clicklist/ClickListEditor.h"
#include "core/text/Text.h"

namespace pressark::capture {

using clicklist::Column;

namespace {

constexpr const char* kHookRunning = "Mouse hook is already running!";
constexpr const char* kHookRefused =
    "Mouse hook could not be started. This can be caused by too strict security permissions.";

}  // namespace

Recorder::Recorder(platform::Platform platform, clicklist::ClickList& list,
                   view::ListDisplay& display, view::WindowFrame& frame,
                   view::CaptureButton& button, FailureReport& failures)
    : platform_(platform),
      list_(list),
      display_(display),
      frame_(frame),
      button_(button),
      failures_(failures) {}

Recorder::~Recorder() {
    // Nothing may call into a destroyed recorder: a window destroyed without closing still
    // gives its recording back (a close has done so already).
    if (capturing_ && !released_) platform_.hook.removeInputHook(hook_);
}

void Recorder::showButtonState() {
    if (buttonOffersStop_)
        button_.showCaptureButton("Stop advanced capture", {255, 0, 0});
    else
        button_.showCaptureButton("Start advanced capture", {0, 0, 255});
}

void Recorder::toggle(bool hideWindowFirst) {
    // The button changes first and the outcome is not looked at: after a refused start the
    // button still offers to stop, and the next press resets it.
    if (buttonOffersStop_) {
        buttonOffersStop_ = false;
        showButtonState();
        stop();
    } else {
        // Where nothing can be recorded the button must not offer to stop a capture.
        if (const std::string why = platform_.hook.refusalReason(); !why.empty()) {
            platform_.dialogs.messageBox(why, platform::BoxKind::Warning);
            return;
        }
        buttonOffersStop_ = true;
        showButtonState();
        start(hideWindowFirst);
    }
}

platform::HookHandle Recorder::installHook() {
    return platform_.hook.installInputHook(
        [this](const platform::RecordedPress& press) {
            failures_.guarded([&] { onPress(press); });
        },
        [this] { failures_.guarded([&] { onHookLost(); }); });
}

void Recorder::start(bool hideWindowFirst) {
    if (capturing_) {
        platform_.dialogs.messageBox(kHookRunning, platform::BoxKind::Error);
        return;
    }
    if (hideWindowFirst) frame_.hide();
    hook_ = installHook();
    if (hook_ != 0) {
        capturing_ = true;
        released_ = false;
    } else {
        platform_.dialogs.messageBox(kHookRefused, platform::BoxKind::Warning);
    }
}

void Recorder::stop() {
    if (!frame_.isVisible()) frame_.showAndRaise();
    // Presses recorded before this moment still arrive while the hook is removed; they are
    // entries of this capture.
    const platform::HookHandle hook = hook_;
    capturing_ = false;
    platform_.hook.removeInputHook(hook);  // also the null handle of a failed start
    hook_ = 0;
}

void Recorder::releaseHook() {
    if (capturing_) platform_.hook.removeInputHook(hook_);
    released_ = true;
}

void Recorder::onPress(const platform::RecordedPress& press) {
    const char* type =
        press.button == platform::MouseButton::Left     ? "Single left click"
        : press.button == platform::MouseButton::Middle ? "Single middle click"
                                                        : "Single right click";
    // A press left of or above the primary display is refused as invalid coordinates.
    addCapturedClick(text::formatInt(press.x), text::formatInt(press.y), type, "1000", press.time);
}

void Recorder::onHookLost() {
    // The hook was lost without our asking: put a new one in its place while capturing. The
    // result is kept unchecked; a refusal leaves the capture on in name, recording nothing.
    if (capturing_) hook_ = installHook();
}

bool Recorder::addCapturedClick(const std::string& x, const std::string& y,
                                const std::string& clickType, const std::string& delay) {
    return addCapturedClick(x, y, clickType, delay, platform_.clock.tickCount());
}

bool Recorder::addCapturedClick(const std::string& x, const std::string& y,
                                const std::string& clickType, const std::string& delay,
                                std::uint32_t now) {
    if (!clicklist::acceptEntryTexts(platform_.dialogs, x, y, delay)) return false;
    const int n = list_.count();
    std::optional<LastEntry> last;
    if (n > 0) {
        const std::vector<std::string> texts = list_.texts(n - 1);
        last = LastEntry{texts.size() > 2 ? texts[2] : std::string(),
                         texts.size() > 4 ? parsePressTime(texts[4]) : std::nullopt};
    }
    const Outcome outcome = meetLastEntry(last, clickType, now);
    const std::string nowText = text::formatInt(now);
    if (outcome.joined) {
        list_.setText(n - 1, Column::Type, outcome.joinedType);
        list_.setText(n - 1, Column::PressTime, nowText);
    } else {
        if (outcome.measuredDelay)
            list_.setText(n - 1, Column::Delay, text::formatInt(*outcome.measuredDelay));
        list_.appendRow(text::formatInt(n + 1), {x, y, clickType, delay, nowText});
    }
    display_.followListEnd();
    return true;
}

}  // namespace pressark::capture
