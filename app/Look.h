#pragma once
class QApplication;

namespace pressark::app {

// The application's style and font: Fusion, white window, an 11-pixel sans serif (Tahoma where
// installed, else a close match).
void applyLook(QApplication& app);

}  // namespace pressark::app
