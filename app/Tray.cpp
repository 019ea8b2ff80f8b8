// The tray icon, and the window that hides into it when minimised.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWindowStateChangeEvent>

#include "app/MainWindow.h"
#include "core/view/Layout.h"

namespace pressark::app {

void MainWindow::createTray() {
    trayMenu = new QMenu(this);
    restoreAction = trayMenu->addAction("Restore");
    trayMenu->setDefaultAction(restoreAction);
    QFont bold = restoreAction->font();  // the default item is bold in every style
    bold.setBold(true);
    restoreAction->setFont(bold);
    trayMenu->addSeparator();
    exitAction = trayMenu->addAction("Exit");
    Pressark& core = core_;
    connect(restoreAction, &QAction::triggered, this,
            [&core] { core.run(Command::RestoreWindow); });
    connect(exitAction, &QAction::triggered, this, [&core] { core.run(Command::Exit); });

    trayIcon = new QSystemTrayIcon(icon_, this);
    trayIcon->setToolTip(view::kApplicationTitle);
    trayIcon->setContextMenu(trayMenu);  // opens at the pointer on a right click
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            [&core](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::DoubleClick) core.run(Command::RestoreWindow);
            });
    trayIcon->show();  // for the window's whole life; a tray that appears later picks it up
}

void MainWindow::showAndRaise() {
    // A window hidden into the tray is still minimised; it comes back in its normal state.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::minimizeForRun() {
    // The state change below is delivered synchronously, so the flag covers exactly it.
    minimizingForRun_ = true;
    showMinimized();
    minimizingForRun_ = false;
}

void MainWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    if (!(windowState() & Qt::WindowMinimized) || (old & Qt::WindowMinimized)) return;
    if (minimizingForRun_) return;
    // Without a tray a hidden window could only come back through the hotkeys: stay minimised.
    if (!trayAvailable_()) return;
    // Hide once the window system has finished minimising, not inside its state change.
    QMetaObject::invokeMethod(
        this, [this] { hideToTray(); }, Qt::QueuedConnection);
}

void MainWindow::hideToTray() {
    if (!isMinimized() || QWidget::isHidden()) return;  // restored or closed in the meantime
    // Hidden while still minimised: clearing the state now would map the window again.
    QWidget::hide();
}

}  // namespace pressark::app
