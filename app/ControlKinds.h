#pragma once
// Each kind of control of the layout table (core/view/Layout.h) as the window's design draws
// it: a group with its caption on the frame, a one-pixel line, the banner, a hint in brown,
// buttons that Return presses, the click list under its frame.

#include "core/clicklist/ClickList.h"
#include "core/view/Layout.h"

class QWidget;

namespace pressark::app {

// The control of one row of the table, by its kind, unplaced; the list shows list.
QWidget* makeControl(const view::Control& control, QWidget* parent, clicklist::ClickList& list);

}  // namespace pressark::app
