#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "app/Look.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own file dialog, which the tests answer, even when they run on GNOME or KDE.
    qunsetenv("XDG_CURRENT_DESKTOP");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    pressark::app::applyLook(app);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
