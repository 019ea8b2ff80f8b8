#pragma once
// What the Qt front end needs of a Linux backend, whichever the session chose.

#include <string>

#include "core/platform/Platform.h"

class QWidget;

namespace pressark::platform::qt {

class QtBackend {
  public:
    virtual ~QtBackend() = default;
    // The system's services for the program file the backend was made for, with the run lock
    // of the display that the program's entry chose (a window's, or a run without one's).
    virtual Platform platform(RunLock& runLock) = 0;
    // The window that message boxes and file dialogs stand over.
    virtual void setMainWindow(QWidget* window) = 0;
};

}  // namespace pressark::platform::qt
