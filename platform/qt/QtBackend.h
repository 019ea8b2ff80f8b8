#pragma once
// What the Qt front end needs of a Linux backend, whichever the session chose.

#include <string>

#include "Platform.h"

class QWidget;

namespace platform::qt {

class QtBackend {
  public:
    virtual ~QtBackend() = default;
    virtual Platform platform(const std::string& programPath) = 0;
    // The window that message boxes and file dialogs stand over.
    virtual void setMainWindow(QWidget* window) = 0;
};

}  // namespace platform::qt
