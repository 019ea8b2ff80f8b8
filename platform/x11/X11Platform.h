#pragma once
// The real platform on X11: one object that owns each service and hands out the bundle.

#include <memory>
#include <string>

#include "Platform.h"

namespace platform::x11 {

// Sets up Qt for this platform; call before the QApplication is made.
void prepareQt();

class X11Platform {
  public:
    X11Platform();  // needs a QApplication made after prepareQt()
    ~X11Platform();
    Platform platform(const std::string& programPath);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::x11
