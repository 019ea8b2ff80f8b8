// Save to file and Load from file.
#include "TpressarkMain.h"

// Filled in with the click list file support.
void TpressarkMain::saveToFileBtnClick() {}
void TpressarkMain::loadFromFileBtnClick() {}
