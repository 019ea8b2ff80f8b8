#include "app/Tray.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "core/view/Layout.h"

namespace pressark::app {

namespace {

// Qt shows its tray icon as a StatusNotifierItem when a watcher is on the session bus; such
// trays send a click as one activation, never a double click.
bool statusNotifierWatcherRunning() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    return bus.interface()->isServiceRegistered("org.kde.StatusNotifierWatcher").value();
}

}  // namespace

Tray::Tray(Pressark& program, QWidget& window, const QIcon& icon, std::function<bool()> available)
    : QObject(&window),
      window_(window),
      available_(available ? std::move(available)
                           : std::function<bool()>(&QSystemTrayIcon::isSystemTrayAvailable)),
      singleActivation_(statusNotifierWatcherRunning()) {
    menu_ = new QMenu(&window);
    restore_ = menu_->addAction("Restore");
    menu_->setDefaultAction(restore_);
    QFont bold = restore_->font();  // the default item is bold in every style
    bold.setBold(true);
    restore_->setFont(bold);
    stop_ = menu_->addAction("Stop");
    stop_->setVisible(false);
    menu_->addSeparator();
    exit_ = menu_->addAction("Exit");
    connect(restore_, &QAction::triggered, this,
            [&program] { program.run(Command::RestoreWindow); });
    // What the stop hotkey does to a run, and the capture hotkey to a capture.
    connect(stop_, &QAction::triggered, this, [this, &program] {
        if (playing_)
            program.run(Command::StopPlayback);
        else if (capturing_)
            program.run(Command::ToggleCapture);
    });
    connect(exit_, &QAction::triggered, this, [&program] { program.run(Command::Exit); });

    icon_ = new QSystemTrayIcon(icon, this);
    icon_->setToolTip(view::kApplicationTitle);
    icon_->setContextMenu(menu_);  // opens at the pointer on a right click
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this, &program](QSystemTrayIcon::ActivationReason why) {
                const auto restoring =
                    singleActivation_ ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
                if (why == restoring) program.run(Command::RestoreWindow);
            });
    icon_->show();  // for the window's whole life; a tray that appears later picks it up
}

void Tray::showProgress(const std::string& text) {
    if (!playing_) return;
    const QString tip = QString::fromStdString(view::trayTooltip(text));
    // Each entry of a repeat shows the same progress, and a StatusNotifierItem tray hears of
    // every change on the bus.
    if (tip != icon_->toolTip()) icon_->setToolTip(tip);
}

bool Tray::showPlaying(bool playing) {
    const bool before = playing_;
    playing_ = playing;
    if (!playing) icon_->setToolTip(view::kApplicationTitle);
    updateStop();
    return before;
}

void Tray::showCapturing(bool capturing) {
    capturing_ = capturing;
    updateStop();
}

void Tray::updateStop() {
    stop_->setVisible(playing_ || capturing_);
}

void Tray::windowMinimised() {
    // Without a tray a hidden window could only come back through the hotkeys: it stays
    // minimised.
    if (!available_()) return;
    // Hidden once the window system has finished minimising, not inside its state change.
    QMetaObject::invokeMethod(
        this, [this] { hideWindow(); }, Qt::QueuedConnection);
}

void Tray::hideWindow() {
    // Restored or closed in the meantime.
    if (!window_.isMinimized() || window_.isHidden()) return;
    // Hidden while still minimised: clearing the state now would map the window again.
    window_.hide();
}

}  // namespace pressark::app
