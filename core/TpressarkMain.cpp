#include "TpressarkMain.h"

#include "GeneralUnit.h"
#include "LocalOptions.h"
#include "Text.h"

TpressarkMain::TpressarkMain(platform::Platform platform, view::View& view)
    : platform_(std::move(platform)), view_(view) {
    clicksList.addObserver(this);
    // A press may arrive in any loop that takes messages, the run's pumps and modal boxes
    // included; the handler guards itself like every other.
    platform_.hotkeys.setPressHandler([this](int id) { guarded([&] { WMHotKey(id); }); });
}

TpressarkMain::~TpressarkMain() {
    FormDestroy();
    platform_.hotkeys.setPressHandler(nullptr);
    // Nothing may call into a destroyed engine: a window destroyed without closing still
    // gives its recording back (a close has done so already).
    if (state_.capturing && !state_.windowClosed) platform_.hook.removeInputHook(state_.hookHandle);
    clicksList.removeObserver(this);
}

void TpressarkMain::reportFailure(const std::string& message) {
    // The report adds a full stop unless the message already ends in punctuation that sorts
    // at or before it.
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    platform_.dialogs.failureReport(general::kApplicationTitle, text);
}

void TpressarkMain::errorBox(const char* text) {
    platform_.dialogs.messageBox(text, platform::BoxKind::Error);
}

void TpressarkMain::selectionChanged(int row) {
    view_.showSelection(row);
    guarded([&] { clicksListChange(); });
}

// --- window life

void TpressarkMain::FormCreate() {
    state_.stopRequested = false;
    view_.setVersionText("Version " +
                         general::GetFileVersionText(platform_.files, platform_.programPath));
    localOptions = std::make_unique<TLocalOptions>(
        platform_.files.settingsFilePath(platform_.programPath), platform_.files);
    restoreWindowPosition();
    UnregisterHotkeys();
    loadHotkeyControls();
    RegisterHotkeys();
}

void TpressarkMain::restoreWindowPosition() {
    const int x = localOptions->startX;
    const int y = localOptions->startY;
    // Only where the stored corner is on the primary screen; centred otherwise.
    if (x >= 0 && y >= 0 && x < platform_.screen.width() && y < platform_.screen.height())
        view_.moveTo({x, y});
    else
        view_.centre();
}

void TpressarkMain::loadHotkeyControls() {
    view_.setHotkeyValue(view::HotkeyField::Start, localOptions->startHotkey);
    view_.setHotkeyValue(view::HotkeyField::Stop, localOptions->stopHotkey);
    view_.setHotkeyValue(view::HotkeyField::Capture, localOptions->captureHotkey);
}

void TpressarkMain::windowShown(bool programmatic) {
    state_.windowClosed = false;  // runs may play again
    if (programmatic) guarded([&] { FormShow(); });
}

void TpressarkMain::FormShow() {
    view_.setMinimizeOnStartChecked(localOptions->minimizeOnStart);
}

void TpressarkMain::minimizeOnStartCheckBoxClick() {
    localOptions->minimizeOnStart = view_.minimizeOnStartChecked();
}

bool TpressarkMain::closeRequested() {
    guarded([&] { FormClose(); });
    // Settings that were not kept are reported; a window that could not be closed because of
    // them would be worse.
    state_.windowClosed = true;
    return true;
}

void TpressarkMain::FormClose() {
    const view::Point at = view_.position();
    localOptions->startX = at.x;
    localOptions->startY = at.y;
    std::string failure;
    try {
        localOptions->SaveOptions();
    } catch (const std::exception& e) {
        failure = e.what();  // reported once the hotkeys and the hook are given back
    }
    UnregisterHotkeys();
    if (state_.capturing) platform_.hook.removeInputHook(state_.hookHandle);
    if (!failure.empty()) throw platform::Failure(failure);
}

void TpressarkMain::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    localOptions.reset();
}

// --- the tray's menu

void TpressarkMain::Restore1Click() {
    view_.showAndRaise();
}

// The close handling decides; an accepted close ends the program.
void TpressarkMain::Exit1Click() {
    view_.close();
}
