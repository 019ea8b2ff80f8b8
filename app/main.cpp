#include <QApplication>
#include <cstdio>

#include "Look.h"
#include "MainWindow.h"
#include "X11Platform.h"

int main(int argc, char** argv) {
    platform::x11::prepareQt();
    if (const std::string problem = platform::x11::startupProblem(); !problem.empty()) {
        std::fprintf(stderr, "pressark: %s\n", problem.c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("pressark");
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close ends the program
    applyLook(app);

    platform::x11::X11Platform x11;
    int code = 0;
    {
        MainWindow pressarkMain(
            x11.platform(QCoreApplication::applicationFilePath().toStdString()));
        x11.setMainWindow(&pressarkMain);
        pressarkMain.show();
        code = app.exec();
    }
    return code;
}
