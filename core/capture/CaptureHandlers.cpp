// Advanced capture: the toggle, the input hook and captured clicks.

#include "CapturedClick.h"
#include "ClickEntries.h"
#include "Text.h"
#include "TpressarkMain.h"

namespace {

constexpr const char* kHookRunning = "Mouse hook is already running!";
constexpr const char* kHookRefused =
    "Mouse hook could not be started. This can be caused by too strict security permissions.";

}  // namespace

// --- the toggle

void TpressarkMain::showCaptureButtonState() {
    if (state_.advancedCaptureBtnTag != 0)
        view_.setCaptureButton("Stop advanced capture", {255, 0, 0});
    else
        view_.setCaptureButton("Start advanced capture", {0, 0, 255});
}

void TpressarkMain::advancedCaptureBtnClick() {
    // The button changes first and the outcome is not looked at: after a refused start the
    // button still offers to stop, and the next press resets it.
    if (state_.advancedCaptureBtnTag != 0) {
        state_.advancedCaptureBtnTag = 0;
        showCaptureButtonState();
        StopCapture();
    } else {
        // Where nothing can be recorded the button must not offer to stop a capture.
        if (const std::string why = platform_.hook.refusalReason(); !why.empty()) {
            platform_.dialogs.messageBox(why, platform::BoxKind::Warning);
            return;
        }
        state_.advancedCaptureBtnTag = 1;
        showCaptureButtonState();
        StartCapture();
    }
}

platform::HookHandle TpressarkMain::installCaptureHook() {
    return platform_.hook.installInputHook(
        [this](const platform::RecordedPress& press) {
            guarded([&] { JournalRecordProc(press); });
        },
        [this] { guarded([&] { ApplicationEvents1Message(); }); });
}

void TpressarkMain::StartCapture() {
    if (state_.capturing) {
        errorBox(kHookRunning);
        return;
    }
    if (view_.minimizeOnStartChecked()) view_.hide();
    state_.hookHandle = installCaptureHook();
    if (state_.hookHandle != 0) {
        state_.capturing = true;
    } else {
        platform_.dialogs.messageBox(kHookRefused, platform::BoxKind::Warning);
    }
}

void TpressarkMain::StopCapture() {
    if (!view_.isVisible()) view_.showAndRaise();
    // Presses recorded before this moment still arrive while the hook is removed; they are
    // entries of this capture.
    const platform::HookHandle hook = state_.hookHandle;
    state_.capturing = false;
    platform_.hook.removeInputHook(hook);  // also the null handle of a failed start
    state_.hookHandle = 0;
}

void TpressarkMain::JournalRecordProc(const platform::RecordedPress& press) {
    const char* type =
        press.button == platform::MouseButton::Left ? "Single left click" : "Single right click";
    // A press left of or above the primary display is refused as invalid coordinates.
    AddCapturedClick(platform::formatInt(press.x), platform::formatInt(press.y), type, "1000",
                     press.time);
}

void TpressarkMain::ApplicationEvents1Message() {
    // The hook was lost without our asking: put a new one in its place while capturing. The
    // result is kept unchecked; a refusal leaves the capture on in name, recording nothing.
    if (state_.capturing) state_.hookHandle = installCaptureHook();
}

// --- captured clicks

bool TpressarkMain::AddCapturedClick(const std::string& x, const std::string& y,
                                     const std::string& clickType, const std::string& delay) {
    return AddCapturedClick(x, y, clickType, delay, platform_.clock.tickCount());
}

bool TpressarkMain::AddCapturedClick(const std::string& x, const std::string& y,
                                     const std::string& clickType, const std::string& delay,
                                     std::uint32_t now) {
    if (!acceptEntryTexts(x, y, delay)) return false;
    const int n = clicksList.count();
    std::optional<capture::LastEntry> last;
    if (n > 0) {
        const std::vector<std::string> texts = clicksList.texts(n - 1);
        last =
            capture::LastEntry{texts.size() > 2 ? texts[2] : std::string(),
                               texts.size() > 4 ? capture::parsePressTime(texts[4]) : std::nullopt};
    }
    const capture::Outcome outcome = capture::meetLastEntry(last, clickType, now);
    const std::string nowText = platform::formatInt(now);
    if (outcome.joined) {
        clicksList.setText(n - 1, 2, outcome.joinedType);
        clicksList.setText(n - 1, 4, nowText);
    } else {
        if (outcome.measuredDelay)
            clicksList.setText(n - 1, 3, platform::formatInt(*outcome.measuredDelay));
        clicksList.appendRow(platform::formatInt(n + 1), {x, y, clickType, delay, nowText});
    }
    view_.followListEnd();
    return true;
}
