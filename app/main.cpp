#include <QApplication>

#include "Look.h"
#include "MainWindow.h"
#include "X11Platform.h"

int main(int argc, char** argv) {
    platform::x11::prepareQt();
    QApplication app(argc, argv);
    QApplication::setApplicationName("pressark");
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close ends the program
    applyLook(app);

    platform::x11::X11Platform x11;
    int code = 0;
    {
        MainWindow pressarkMain(
            x11.platform(QCoreApplication::applicationFilePath().toStdString()));
        pressarkMain.show();
        code = app.exec();
    }
    return code;
}
