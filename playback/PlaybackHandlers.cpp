// The playback run.
#include "TpressarkMain.h"

// Filled in with playback.
void TpressarkMain::startBtnClick() {}
