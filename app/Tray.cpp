#include "app/Tray.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "core/view/Layout.h"

namespace pressark::app {

Tray::Tray(Pressark& program, QWidget& window, const QIcon& icon, std::function<bool()> available)
    : QObject(&window),
      window_(window),
      available_(available ? std::move(available)
                           : std::function<bool()>(&QSystemTrayIcon::isSystemTrayAvailable)) {
    menu_ = new QMenu(&window);
    restore_ = menu_->addAction("Restore");
    menu_->setDefaultAction(restore_);
    QFont bold = restore_->font();  // the default item is bold in every style
    bold.setBold(true);
    restore_->setFont(bold);
    menu_->addSeparator();
    exit_ = menu_->addAction("Exit");
    connect(restore_, &QAction::triggered, this,
            [&program] { program.run(Command::RestoreWindow); });
    connect(exit_, &QAction::triggered, this, [&program] { program.run(Command::Exit); });

    icon_ = new QSystemTrayIcon(icon, this);
    icon_->setToolTip(view::kApplicationTitle);
    icon_->setContextMenu(menu_);  // opens at the pointer on a right click
    connect(icon_, &QSystemTrayIcon::activated, this,
            [&program](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::DoubleClick) program.run(Command::RestoreWindow);
            });
    icon_->show();  // for the window's whole life; a tray that appears later picks it up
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
