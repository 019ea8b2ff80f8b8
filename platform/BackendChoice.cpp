#include "platform/BackendChoice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include "platform/kde/KdePlatform.h"
#include "platform/kde/KwinFakeInput.h"
#include "platform/portal/PortalPlatform.h"
#include "platform/wayland/WaylandPlatform.h"
#include "platform/wayland/WaylandPointer.h"
#include "platform/x11/X11Platform.h"

namespace pressark::platform {

namespace {

const char* const kXWaylandOnly =
    "This Wayland desktop does not let programs move the pointer or press its buttons in "
    "native Wayland windows. Pressark runs through XWayland here: it can click only X "
    "applications (those running through XWayland), and the hotkeys and advanced capture work "
    "only while such a window has the focus.";

// XDG_CURRENT_DESKTOP is a list: "ubuntu:GNOME".
bool desktopIs(const char* name) {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP")
        .split(':')
        .contains(QString::fromLatin1(name), Qt::CaseInsensitive);
}

}  // namespace

BackendChoice chooseBackend(const std::string& asked) {
    if (asked == "wayland") return {Backend::Wayland, {}};
    if (asked == "kde") return {Backend::Kde, {}};
    if (asked == "portal") return {Backend::Portal, {}};
    if (asked == "x11") return {};
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == "x11" ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    if (wayland::compositorOffersVirtualPointer()) return {Backend::Wayland, {}};
    // GNOME (mutter) gives pointer input through the portal only.
    if (desktopIs("GNOME")) return {Backend::Portal, {}};
    if (desktopIs("KDE")) {
        if (kde::kwinOffersFakeInput()) return {Backend::Kde, {}};
        return {Backend::Portal,
                "KWin did not offer this program its fake input: KWin offers it only to a "
                "program whose desktop entry starts it by its absolute path (here " +
                    QFileInfo("/proc/self/exe").canonicalFilePath().toStdString() +
                    ") and lists org_kde_kwin_fake_input in X-KDE-Wayland-Interfaces, as the "
                    "entry Pressark installs does. Pressark clicks through the desktop's "
                    "RemoteDesktop portal instead, which asks for your consent when a run "
                    "starts."};
    }
    return {Backend::X11, kXWaylandOnly};
}

std::string prepareQt(const BackendChoice& choice) {
    if (choice.waylandWindow()) {
        wayland::prepareQt();
        return wayland::startupProblem();
    }
    x11::prepareQt();
    return x11::startupProblem();
}

std::string displayProblem(const BackendChoice& choice) {
    if (!choice.waylandWindow()) return x11::displayProblem();
    return "cannot connect to the Wayland compositor \"" +
           qEnvironmentVariable("WAYLAND_DISPLAY").toStdString() +
           "\". Set WAYLAND_DISPLAY to a running compositor, or start Pressark with --backend "
           "x11.";
}

bool saysConnectionBroke(const std::string& qtMessage) {
    // Qt's Wayland plugin: "The Wayland connection broke. Did the Wayland compositor die?" or
    // "The Wayland connection experienced a fatal error: ..."; its X11 plugin: "The X11
    // connection broke (error 1). Did the X11 server die?".
    for (const char* start : {"The Wayland connection broke", "The Wayland connection experienced",
                              "The X11 connection broke"})
        if (qtMessage.starts_with(start)) return true;
    return false;
}

std::string connectionLost(const BackendChoice& choice) {
    if (!choice.waylandWindow())
        return "lost the connection to the X display \"" +
               qEnvironmentVariable("DISPLAY").toStdString() +
               "\": the X server ended or closed the connection. Pressark ends; start it again "
               "once the display runs.";
    return "lost the connection to the Wayland compositor \"" +
           qEnvironmentVariable("WAYLAND_DISPLAY").toStdString() +
           "\": the compositor ended or closed the connection. Pressark ends; start it again "
           "once the desktop runs.";
}

std::unique_ptr<qt::QtBackend> makeBackend(const BackendChoice& choice) {
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    switch (choice.backend) {
        case Backend::Kde:
            return std::make_unique<kde::KdePlatform>(programPath);
        case Backend::Portal:
            return std::make_unique<portal::PortalPlatform>(programPath);
        case Backend::Wayland:
            return std::make_unique<wayland::WaylandPlatform>(programPath);
        case Backend::X11:
            break;
    }
    return std::make_unique<x11::X11Platform>(programPath);
}

std::optional<HotkeyHint> hotkeyHint(const BackendChoice& choice) {
    if (!choice.waylandWindow()) return std::nullopt;
    return HotkeyHint{"Wayland: bind keys to pressark --start, --stop, --capture",
                      wayland::kHotkeyHint};
}

}  // namespace pressark::platform
