// The real main window on the real X11 platform plays a list of identical single left clicks
// built in code, then exits. bench/playback.sh watches the pointer events it makes.
//   pressark_playback_bench ENTRIES DELAY X Y

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "Look.h"
#include "TpressarkMain.h"
#include "X11Platform.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ENTRIES DELAY X Y\n", argv[0]);
        return 2;
    }
    const int entries = std::atoi(argv[1]);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    applyLook(app);

    platform::x11::X11Platform x11;
    // A program directory of its own, so no settings file of a real install is touched.
    const QString dir = QDir::temp().filePath("pressark-bench");
    QDir().mkpath(dir);
    TpressarkMain window(x11.platform((dir + "/pressark").toStdString()));
    window.show();
    {
        // The window settles in an idle loop, not a busy one that would compete with the
        // display for the processor.
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();
    }

    for (int i = 0; i < entries; ++i)
        window.AddClickEntry(argv[3], argv[4], "Single left click", argv[2]);
    window.mainRepeatsEdit->setText("1");
    app.processEvents();
    std::printf("start\n");
    std::fflush(stdout);
    window.startBtnClick();
    return 0;
}
