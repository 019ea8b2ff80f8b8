// The tray icon, and the window that hides into it when minimised.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWindowStateChangeEvent>

#include "GeneralUnit.h"
#include "TpressarkMain.h"

void TpressarkMain::createTray() {
    trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;

    PopupMenu1 = new QMenu(this);
    Restore1 = PopupMenu1->addAction("Restore");
    PopupMenu1->setDefaultAction(Restore1);
    QFont bold = Restore1->font();  // the default item is bold in every style
    bold.setBold(true);
    Restore1->setFont(bold);
    N1 = PopupMenu1->addSeparator();
    Exit1 = PopupMenu1->addAction("Exit");
    connect(Restore1, &QAction::triggered, this, [this] { guarded([&] { Restore1Click(); }); });
    connect(Exit1, &QAction::triggered, this, [this] { guarded([&] { Exit1Click(); }); });

    TrayIcon1 = new QSystemTrayIcon(QIcon(":/pressark/icon.png"), this);
    TrayIcon1->setToolTip(general::kApplicationTitle);
    TrayIcon1->setContextMenu(PopupMenu1);  // opens at the pointer on a right click
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::DoubleClick) guarded([&] { Restore1Click(); });
            });
    TrayIcon1->show();  // for the window's whole life; a tray that appears later picks it up
}

void TpressarkMain::Restore1Click() {
    showAndRaise();
}

// The close handling decides; an accepted close ends the program (closeEvent).
void TpressarkMain::Exit1Click() {
    close();
}

void TpressarkMain::showAndRaise() {
    // A window hidden into the tray is still minimised; it comes back in its normal state.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TpressarkMain::minimizeApplication() {
    // The state change below is delivered synchronously, so the flag covers exactly it.
    minimizingApplication_ = true;
    showMinimized();
    minimizingApplication_ = false;
}

void TpressarkMain::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    if (!(windowState() & Qt::WindowMinimized) || (old & Qt::WindowMinimized)) return;
    if (minimizingApplication_) return;
    // Without a tray a hidden window could only come back through the hotkeys: stay minimised.
    if (!trayAvailable || !trayAvailable()) return;
    // Hide once the window system has finished minimising, not inside its state change.
    QMetaObject::invokeMethod(
        this, [this] { hideToTray(); }, Qt::QueuedConnection);
}

void TpressarkMain::hideToTray() {
    if (!isMinimized() || isHidden()) return;  // restored or closed in the meantime
    // Hidden while still minimised: clearing the state now would map the window again.
    hide();
}
