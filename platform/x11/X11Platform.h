#pragma once
// The real platform on X11: one object that owns each service and hands out the bundle.

#include <memory>
#include <string>

#include "core/platform/Platform.h"
#include "platform/qt/QtBackend.h"

namespace pressark::platform::x11 {

// Sets up Qt for this platform; call before the QApplication is made.
void prepareQt();

// Why the program cannot start here, in one line (what is missing, what to set); empty when
// nothing is missing that can be seen without connecting. Call after prepareQt(), before the
// QApplication is made.
std::string startupProblem();
// The line for a display that is set but cannot be opened (Qt finds that out as it starts).
std::string displayProblem();

class X11Platform : public qt::QtBackend {
  public:
    // Needs a QApplication made after prepareQt(). programPath: the program file, whose
    // folder may hold the settings.
    explicit X11Platform(const std::string& programPath);
    ~X11Platform() override;
    Platform platform(RunLock& runLock) override;
    void setMainWindow(QWidget* window) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pressark::platform::x11
