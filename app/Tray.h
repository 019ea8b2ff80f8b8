#pragma once
// The tray icon and its menu (Restore, Stop while a run plays or a capture records, Exit), for
// the window's whole life, and the window hiding into the tray when its user minimises it.

#include <QIcon>
#include <QObject>
#include <functional>
#include <string>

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

    // Whether the tray reports a click as a single activation and never as a double click
    // (StatusNotifierItem trays: KDE Plasma, GNOME's AppIndicator, waybar): the activation
    // then restores the window. Found out at creation; tests set it.
    void setSingleActivationTray(bool single) { singleActivation_ = single; }
    bool singleActivationTray() const { return singleActivation_; }

    // A run's progress ("2/5", or the repeat alone) in the tooltip while it plays.
    void showProgress(const std::string& text);
    // A run plays, or a capture records: the menu offers Stop, and the tooltip goes back to
    // the title once neither does. showPlaying returns whether a run played before.
    bool showPlaying(bool playing);
    void showCapturing(bool capturing);

    QSystemTrayIcon* icon() const { return icon_; }
    QMenu* menu() const { return menu_; }
    QAction* restoreAction() const { return restore_; }
    QAction* stopAction() const { return stop_; }
    QAction* exitAction() const { return exit_; }

  private:
    void hideWindow();
    void updateStop();

    QWidget& window_;
    std::function<bool()> available_;
    bool singleActivation_ = false;
    bool playing_ = false;
    bool capturing_ = false;
    QSystemTrayIcon* icon_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* restore_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* exit_ = nullptr;
};

}  // namespace pressark::app
