#pragma once
// For end-to-end tests only: once the main window has closed, its click list is written to a
// file, one row per line as "caption|text0|text1|...", hidden press times included. main()
// turns it on when PRESSARK_DUMP_LIST_ON_CLOSE names the file.

#include <QString>

class TpressarkMain;

void dumpListOnClose(TpressarkMain& window, const QString& path);
