// Advanced capture: the toggle, the input hook and captured clicks.
#include <QCheckBox>
#include <QPalette>
#include <QPushButton>

#include "CapturedClick.h"
#include "ClickEntries.h"
#include "ClickListView.h"
#include "Events.h"
#include "Toolkit.h"
#include "TpressarkMain.h"

namespace {

constexpr const char* kHookRunning = "Mouse hook is already running!";
constexpr const char* kHookRefused =
    "Mouse hook could not be started. This can be caused by too strict security permissions.";
}  // namespace

// --- the toggle

void TpressarkMain::showCaptureButtonState() {
    const bool offersStop = advancedCaptureBtnTag != 0;
    QPalette pal = advancedCaptureBtn->palette();
    pal.setColor(QPalette::ButtonText, offersStop ? QColor(255, 0, 0) : QColor(0, 0, 255));
    advancedCaptureBtn->setPalette(pal);
    advancedCaptureBtn->setText(offersStop ? "Stop advanced capture" : "Start advanced capture");
}

void TpressarkMain::advancedCaptureBtnClick() {
    // The button changes first and the outcome is not looked at: after a refused start the
    // button still offers to stop, and the next press resets it.
    if (advancedCaptureBtnTag != 0) {
        advancedCaptureBtnTag = 0;
        showCaptureButtonState();
        StopCapture();
    } else {
        advancedCaptureBtnTag = 1;
        showCaptureButtonState();
        StartCapture();
    }
}

platform::HookHandle TpressarkMain::installCaptureHook() {
    return platform_.hook.setWindowsHookEx(
        [this](int code, std::uintptr_t wParam, const platform::EventMsg* msg) {
            std::intptr_t r = 0;
            guarded([&] { r = JournalRecordProc(code, wParam, msg); });
            return r;
        });
}

void TpressarkMain::StartCapture() {
    if (capturing) {
        errorBox(kHookRunning);
        return;
    }
    if (minimizeOnStartCheckBox->isChecked()) hide();
    hookHandle = installCaptureHook();
    if (hookHandle != 0) {
        capturing = true;
    } else {
        platform_.dialogs.messageBox(kHookRefused, platform::BoxKind::Warning);
    }
}

void TpressarkMain::StopCapture() {
    if (!isVisible()) showAndRaise();
    capturing = false;
    platform_.hook.unhookWindowsHookEx(hookHandle);  // also the null handle of a failed start
    hookHandle = 0;
}

std::intptr_t TpressarkMain::JournalRecordProc(int code, std::uintptr_t wParam,
                                               const platform::EventMsg* msg) {
    const std::intptr_t r = platform_.hook.callNextHookEx(hookHandle, code, wParam, msg);
    if (code != platform::HC_ACTION || msg == nullptr) return r;
    const char* type = nullptr;
    if (msg->message == platform::WM_LBUTTONDOWN)
        type = "Single left click";
    else if (msg->message == platform::WM_RBUTTONDOWN)
        type = "Single right click";
    else
        return r;
    // Unsigned: a press left of or above the primary display arrives above 2147483647 and is
    // refused as invalid coordinates.
    AddCapturedClick(QString::number(msg->paramL), QString::number(msg->paramH), type, "1000",
                     msg->time);
    return r;
}

bool TpressarkMain::ApplicationEvents1Message(QEvent* msg) {
    // The hook was lost without our asking: put a new one in its place while capturing. The
    // result is kept unchecked; a refusal leaves the capture on in name, recording nothing.
    if (msg->type() == platform::CancelJournalEventType && capturing)
        hookHandle = installCaptureHook();
    return false;  // every message goes on to its normal processing
}

// --- captured clicks

bool TpressarkMain::AddCapturedClick(const QString& x, const QString& y, const QString& clickType,
                                     const QString& delay) {
    return AddCapturedClick(x, y, clickType, delay, platform_.clock.tickCount());
}

bool TpressarkMain::AddCapturedClick(const QString& x, const QString& y, const QString& clickType,
                                     const QString& delay, std::uint32_t now) {
    if (!acceptEntryTexts(x, y, delay)) return false;
    const int n = clicksList->count();
    std::optional<capture::LastEntry> last;
    if (n > 0) {
        const QStringList texts = clicksList->texts(n - 1);
        last = capture::LastEntry{
            texts.size() > 2 ? texts[2].toStdString() : std::string(),
            texts.size() > 4 ? capture::parsePressTime(texts[4].toStdString()) : std::nullopt};
    }
    const capture::Outcome outcome = capture::meetLastEntry(last, clickType.toStdString(), now);
    const QString nowText = QString::number(now);
    if (outcome.joined) {
        clicksList->setText(n - 1, 2, QString::fromStdString(outcome.joinedType));
        clicksList->setText(n - 1, 4, nowText);
    } else {
        if (outcome.measuredDelay)
            clicksList->setText(n - 1, 3, QString::number(*outcome.measuredDelay));
        clicksList->appendRow(QString::number(n + 1), {x, y, clickType, delay, nowText});
    }
    clicksList->scrollByPixels(ClickListView::kAppendScrollPixels);
    return true;
}
