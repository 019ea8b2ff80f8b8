// The real main window on the real X11 platform plays a list of single left clicks built in
// code, then exits. bench/playback.sh watches the pointer events it makes.
//   pressark_playback_bench ENTRIES DELAY X Y [--same | --rows K | --spread N SEED]
// The entries lie on the 8 x 8 pixels from X, Y, so each one shows new values in the fields as
// a real list does; with --same they are all at X, Y and the fields never change. With --rows K
// the list holds the first K of them and is played ENTRIES / K times: the played row is then
// always in sight, so the list repaints at every entry, as it does for a short list. With
// --spread N SEED each delay is drawn within ± N ms from the seed; the drawn delays are printed
// first, one "draw MS" line each, in the order the run draws them.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/FreeRunLock.h"
#include "app/Look.h"
#include "app/MainWindow.h"
#include "core/playback/Spread.h"
#include "platform/x11/X11Platform.h"

using namespace pressark;

int main(int argc, char** argv) {
    const bool same = argc == 6 && !std::strcmp(argv[5], "--same");
    const int rows = argc == 7 && !std::strcmp(argv[5], "--rows") ? std::atoi(argv[6]) : 0;
    const bool spread = argc == 8 && !std::strcmp(argv[5], "--spread");
    if (argc != 5 && !same && rows <= 0 && !spread) {
        std::fprintf(stderr, "usage: %s ENTRIES DELAY X Y [--same | --rows K | --spread N SEED]\n",
                     argv[0]);
        return 2;
    }
    const int entries = std::atoi(argv[1]);
    const int listed = rows > 0 ? std::min(rows, entries) : entries;
    const int repeats = listed > 0 ? entries / listed : 1;
    platform::x11::prepareQt();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app::applyLook(app);

    // A program directory of its own, so no settings file of a real install is touched.
    const QString dir = QDir::temp().filePath("pressark-bench");
    QDir().mkpath(dir);
    platform::x11::X11Platform x11((dir + "/pressark").toStdString());
    bench::FreeRunLock runLock;
    const platform::Platform system = x11.platform(runLock);
    Pressark core(system);
    app::MainWindow window(core, system.screen);
    const Pressark::Attachment attached = core.attach(window.views());
    window.show();
    {
        // The window settles in an idle loop, not a busy one that would compete with the
        // display for the processor.
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();
    }

    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    for (int i = 0; i < listed; ++i) {
        const int dx = same ? 0 : i % 8, dy = same ? 0 : i / 8 % 8;
        window.core().listWindow().addEntry(clicklist::readEntry(
            {std::to_string(x + dx), std::to_string(y + dy), "Single left click", argv[2]}));
    }
    window.repeatsField->setText(QString::number(repeats));
    if (spread) {
        const std::int32_t n = std::atoi(argv[6]);
        const std::uint64_t seed = std::strtoull(argv[7], nullptr, 10);
        window.delaySpreadField->setText(QString::number(n));
        window.core().player().setSeeds([seed] { return seed; });
        // The run's own draws: with no position spread, one per entry, for its delay.
        playback::SpreadRandom random(seed);
        for (int i = 0; i < entries; ++i)
            std::printf("draw %lld\n", static_cast<long long>(playback::drawWithin(
                                           random, std::atoi(argv[2]), n, 0, 2147483647)));
    }
    app.processEvents();
    std::printf("start\n");
    std::fflush(stdout);
    window.core().run(Command::StartPlayback);
    return 0;
}
