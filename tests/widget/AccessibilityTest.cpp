// What screen readers are told of the window: its role and name, the banner's name, and the
// run's progress as a named status bar that tells its whole text (the bridge's change events
// are seen on the real desktop: tests/gnome).
#include <QAccessible>

#include "core/view/Layout.h"
#include "tests/widget/MainWindowFixture.h"

using view::ControlId;

namespace {

TEST_F(MainWindowTest, ScreenReadersGetTheWindowTheBannerAndTheProgress) {
    auto& m = open();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&m);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Ombrix Pressark");

    QAccessibleInterface* banner =
        QAccessible::queryAccessibleInterface(m.widget(ControlId::Banner));
    EXPECT_EQ(banner->role(), QAccessible::Graphic);
    EXPECT_EQ(banner->text(QAccessible::Name), "Ombrix Pressark");

    QLabel* label = m.widget<QLabel>(ControlId::Progress);
    QAccessibleInterface* progress = QAccessible::queryAccessibleInterface(label);
    EXPECT_EQ(progress->role(), QAccessible::StatusBar);
    EXPECT_EQ(progress->text(QAccessible::Name), "Progress");
    EXPECT_EQ(progress->text(QAccessible::Description), "0/0");

    // Wider than the label: shown cut or smaller, told whole.
    m.setProgressText("44/100000000000000000000000000000000000000");
    EXPECT_EQ(progress->text(QAccessible::Description),
              "44/100000000000000000000000000000000000000");
}

}  // namespace
