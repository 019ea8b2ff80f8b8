#pragma once
// What the window answers to pressark --start, --stop, --capture and a second start's raise,
// on its control socket, and how they run: as the hotkeys would give them, through the event
// loop, so they reach a run's pumps too. A stop only sets the request, at once: it acts in the
// pump that read it, not one entry later. They are answered from the start, also while a box
// holds up the window's making: a raise then waits for the window, and a start or a capture is
// refused as too early. A raise may carry the second start's activation token ("raise
// TOKEN"), with which the window asks the Wayland compositor for the front.

#include <string>

#include "core/Pressark.h"

namespace pressark::app {

class RemoteCommands {
  public:
    // Why the command line is not taken now; empty when it is.
    std::string check(const std::string& line) const;
    // Runs a command that check took, once its client has said go.
    void run(const std::string& line);
    // The window is on screen: the commands go to its program from now on, and a raise that
    // came while it was made brings it to the front now.
    void windowShown(Pressark& program);

  private:
    // Runs the raise with the activation token where one came.
    static void raise(Pressark& program, const std::string& token);

    Pressark* program_ = nullptr;  // once the window is shown
    bool raiseWhenShown_ = false;
    std::string tokenWhenShown_;
};

}  // namespace pressark::app
