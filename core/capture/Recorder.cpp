#include "core/capture/Recorder.h"

#include <optional>

#include "core/capture/CapturedClick.h"
#include "core/clicklist/ClickListEditor.h"
#include "core/text/Text.h"

namespace pressark::capture {

namespace {

constexpr const char* kHookRunning = "Mouse hook is already running!";
constexpr const char* kHookRefused =
    "Mouse hook could not be started. This can be caused by too strict security permissions.";

}  // namespace

Recorder::Recorder(platform::Platform platform, clicklist::ClickList& list,
                   clicklist::ClickListHistory& history, view::ListDisplay& display,
                   view::WindowFrame& frame, view::CaptureButton& button, FailureReport& failures)
    : platform_(platform),
      list_(list),
      history_(history),
      display_(display),
      frame_(frame),
      button_(button),
      failures_(failures) {}

Recorder::~Recorder() {
    // Nothing may call into a destroyed recorder: a window detached without a close still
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
        captureStep_ = history_.newJoinKey();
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
    const clicklist::ClickType type =
        press.button == platform::MouseButton::Left     ? clicklist::ClickType::SingleLeft
        : press.button == platform::MouseButton::Middle ? clicklist::ClickType::SingleMiddle
                                                        : clicklist::ClickType::SingleRight;
    // A press left of or above the primary display is refused as invalid coordinates.
    addCapturedClick({text::formatInt(press.x), text::formatInt(press.y),
                      clicklist::clickTypeName(type), "1000"},
                     press.time);
}

void Recorder::onHookLost() {
    // The hook was lost without our asking: put a new one in its place while capturing. The
    // result is kept unchecked; a refusal leaves the capture on in name, recording nothing.
    if (capturing_) hook_ = installHook();
}

bool Recorder::addCapturedClick(const clicklist::EntryTexts& texts) {
    return addCapturedClick(texts, platform_.clock.tickCount());
}

bool Recorder::addCapturedClick(const clicklist::EntryTexts& texts, std::uint32_t now) {
    clicklist::EntryReading press = clicklist::readEntry(texts);
    if (!clicklist::acceptEntry(platform_.dialogs, press)) return false;
    const clicklist::ClickListHistory::Step step(history_, captureStep_);
    const int n = list_.count();
    std::optional<clicklist::ClickEntry> last;
    if (n > 0) last = list_.entry(n - 1);
    const Outcome outcome = meetLastEntry(last, press.entry, now);
    // A press stamped 0 on the tick count keeps no press time: nothing is joined to it or
    // measured from it.
    const std::optional<std::uint32_t> pressTime =
        now != 0 ? std::optional<std::uint32_t>(now) : std::nullopt;
    if (outcome.joined || outcome.measuredDelay) {
        // The last entry becomes a double click pressed now, or waits the measured time.
        clicklist::EntryTexts texts = list_.texts(n - 1);
        if (outcome.joined)
            texts.clickType = clicklist::clickTypeName(outcome.joinedType);
        else
            texts.delay = text::formatInt(*outcome.measuredDelay);
        clicklist::EntryReading changed = clicklist::readEntry(std::move(texts));
        changed.entry.pressTime = outcome.joined ? pressTime : last->pressTime;
        list_.replace(n - 1, changed);
    }
    if (!outcome.joined) {
        press.entry.pressTime = pressTime;
        list_.append(text::formatInt(n + 1), press);
    }
    display_.followListEnd();
    return true;
}

}  // namespace pressark::capture
