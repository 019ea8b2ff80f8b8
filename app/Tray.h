#pragma once
// The tray icon and its menu (Restore, Exit), for the window's whole life, and the window
// hiding into the tray when its user minimises it.

#include <QIcon>
#include <QObject>
#include <functional>

#include "core/Pressark.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace pressark::app {

class Tray : public QObject {
  public:
    // The icon and the menu run their commands on program; window is what hides into the tray
    // and the tray's parent. available: whether there is a tray to hide into (without one the
    // window would have no way back but the hotkeys); the system's tray when empty.
    Tray(Pressark& program, QWidget& window, const QIcon& icon, std::function<bool()> available);

    // The window's user has just minimised it: it goes into the tray once the window system
    // has finished minimising, where there is a tray.
    void windowMinimised();

    QSystemTrayIcon* icon() const { return icon_; }
    QMenu* menu() const { return menu_; }
    QAction* restoreAction() const { return restore_; }
    QAction* exitAction() const { return exit_; }

  private:
    void hideWindow();

    QWidget& window_;
    std::function<bool()> available_;
    QSystemTrayIcon* icon_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* restore_ = nullptr;
    QAction* exit_ = nullptr;
};

}  // namespace pressark::app
