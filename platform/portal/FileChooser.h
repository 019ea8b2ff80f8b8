#pragma once
// The desktop's own file dialog through xdg-desktop-portal's FileChooser: what GNOME and KDE
// show their users, and the only dialog that reaches the user's files inside a sandbox.

#include <string>

#include "core/platform/Platform.h"
#include "platform/portal/PortalRequest.h"

namespace pressark::platform::portal {

// Whether the desktop shows its own file dialog through the portal: a GNOME or KDE session,
// or a sandbox (Flatpak, Snap). Elsewhere a portal may still answer, but with a dialog of
// another desktop's look, so Qt's own dialog is the better one there.
bool desktopHasFileChooser();

struct ChooserAnswer {
    enum class Kind { Chosen, Cancelled, Unavailable };
    Kind kind = Kind::Unavailable;
    std::string path;  // Chosen: the local file
};

class FileChooser {
  public:
    FileChooser();
    // Asks the portal's dialog; Unavailable when no portal answers, it has no file chooser
    // or it could not show one. parentWindow is the portal's window identifier ("x11:1a2b"),
    // or empty when there is none to give.
    ChooserAnswer choose(const FileChoice& choice, bool save, const std::string& title,
                         const std::string& parentWindow);

  private:
    PortalRequests requests_;
};

}  // namespace pressark::platform::portal
