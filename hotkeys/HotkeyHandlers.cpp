// Registration and routing of the global hotkeys.
#include "TpressarkMain.h"

// Filled in with the hotkeys.
void TpressarkMain::RegisterHotkeys() {}
void TpressarkMain::UnregisterHotkeys() {}
void TpressarkMain::setHotkeysBtnClick() {}
void TpressarkMain::WMHotKey(int) {}
