// Advanced capture: the toggle, the input hook and captured clicks.
#include "TpressarkMain.h"

// Filled in with capture.
void TpressarkMain::advancedCaptureBtnClick() {}
void TpressarkMain::StartCapture() {}
void TpressarkMain::StopCapture() {}
std::intptr_t TpressarkMain::JournalRecordProc(int, std::uintptr_t, const platform::EventMsg*) {
    return 0;
}
bool TpressarkMain::ApplicationEvents1Message(QEvent*) { return false; }
bool TpressarkMain::AddCapturedClick(const QString&, const QString&, const QString&, const QString&) {
    return false;
}
