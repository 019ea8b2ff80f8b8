// The program's entry: the window, a run without a window (--play), or a command for the
// Pressark already running (--start, --stop, --capture).
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/Console.h"
#include "app/Instance.h"
#include "app/Look.h"
#include "app/MainWindow.h"
#include "core/platform/FailureReport.h"
#include "core/clicklist/ClickList.h"
#include "core/clicklist/ClickListDocument.h"
#include "core/hotkeys/HotkeyBindings.h"
#include "core/playback/Player.h"
#include "core/playback/StopRequests.h"
#include "core/settings/Settings.h"
#include "core/text/Text.h"
#include "core/view/Layout.h"
#include "generated/Version.h"
#include "platform/wayland/WaylandPlatform.h"
#include "platform/wayland/WaylandPointer.h"
#include "platform/x11/X11Platform.h"

namespace pressark::app {

namespace {

struct Options {
    QString remote;   // a command for the running Pressark
    QString backend;  // "x11", "wayland", or empty: the session decides
    QString playFile;
    std::optional<std::int32_t> repeats;
    std::optional<std::int32_t> from;  // 1-based row
};

void say(const QString& text) {
    std::fprintf(stderr, "pressark: %s\n", qPrintable(text));
}

// Reads the command line; exits for --help, --version and mistakes, as a command line tool
// does. Needs no display, and makes no application object unless it prints help.
Options parse(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Ombrix Pressark, a mouse auto-clicker: plays a list of clicks against the real pointer, "
        "records clicks, and drives both with global hotkeys. Without options it opens its "
        "window, or brings the running one to the front.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption play("play", "Plays a click list file with no window.", "FILE");
    const QCommandLineOption repeats("repeats", "With --play: plays the list N times.", "N");
    const QCommandLineOption from("from", "With --play: starts at row ROW (1 is the first).",
                                  "ROW");
    const QCommandLineOption start("start", "Starts a run in the running Pressark.");
    const QCommandLineOption stop("stop", "Stops the run of the running Pressark.");
    const QCommandLineOption capture("capture",
                                     "Starts or stops a capture in the running Pressark.");
    const QCommandLineOption backend(
        "backend",
        "Plays through x11 (XTest; in a Wayland session it reaches X applications through "
        "XWayland only) or wayland (the compositor's virtual pointer). By default the session "
        "decides.",
        "NAME");
    parser.addOptions({play, repeats, from, start, stop, capture, backend});
    const bool understood = parser.parse(arguments);
    if (!understood || parser.isSet(help) || parser.isSet("help-all") || parser.isSet(version)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName("pressark");
        QCoreApplication::setApplicationVersion(kProgramVersion);
        parser.process(app);  // prints the help, the version or the mistake, and exits
    }

    Options options;
    int remotes = 0;
    for (const auto* o : {&start, &stop, &capture})
        if (parser.isSet(*o)) {
            options.remote = o->names().first();
            ++remotes;
        }
    if (remotes > 1 || (remotes == 1 && parser.isSet(play))) {
        say("give one of --play, --start, --stop and --capture.");
        std::exit(1);
    }
    if (!parser.isSet(play) && (parser.isSet(repeats) || parser.isSet(from))) {
        say("--repeats and --from go with --play.");
        std::exit(1);
    }
    options.playFile = parser.value(play);
    options.backend = parser.value(backend);
    if (parser.isSet(backend) && options.backend != "x11" && options.backend != "wayland") {
        say("--backend takes x11 or wayland, not \"" + options.backend + "\".");
        std::exit(2);
    }
    const auto number = [&](const QCommandLineOption& o, int least) -> std::optional<int> {
        if (!parser.isSet(o)) return std::nullopt;
        const auto n = text::tryParseInt(parser.value(o).toStdString());
        if (!n || *n < least) {
            say("--" + o.names().first() + " takes a whole number of " + QString::number(least) +
                " or more, not \"" + parser.value(o) + "\".");
            std::exit(2);
        }
        return n;
    };
    options.repeats = number(repeats, 0);
    options.from = number(from, 1);
    return options;
}

int sendCommand(const QString& command) {
    QString why;
    switch (instance::send(command, &why)) {
        case instance::Sent::Delivered:
            return 0;
        case instance::Sent::NoneRunning:
            say("no Pressark is running for this user: --" + command + " needs its window open.");
            return 1;
        case instance::Sent::Failed:
            break;
    }
    say("--" + command + " was not delivered: " + why + ".");
    return 1;
}

// The backend this session takes, and whether it is X11 in a Wayland session whose
// compositor gives programs no pointer input of their own.
struct Choice {
    bool wayland = false;
    bool xwaylandOnly = false;
};

Choice chooseBackend(const QString& asked) {
    if (asked == "wayland") return {true, false};
    if (asked == "x11") return {};
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == "x11" ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    if (platform::wayland::compositorOffersVirtualPointer()) return {true, false};
    return {false, true};
}

const char* const kXWaylandOnly =
    "This Wayland desktop does not let programs move the pointer or press its buttons in "
    "native Wayland windows. Pressark runs through XWayland here: it can click only X "
    "applications (those running through XWayland), and the hotkeys and advanced capture work "
    "only while such a window has the focus.";

// The backend for the program file that runs; needs the application object.
std::unique_ptr<platform::qt::QtBackend> makeBackend(const Choice& choice) {
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    if (choice.wayland) return std::make_unique<platform::wayland::WaylandPlatform>(programPath);
    return std::make_unique<platform::x11::X11Platform>(programPath);
}

// A signal ends the run through the event loop, at its next pump: one 10 ms slice at most,
// and never between a press and its release.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t caughtSignal = 0;

void onSignal(int number) {
    caughtSignal = number;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

bool waylandChosen = false;  // which display the line below names

// While the application starts: a display that cannot be opened ends Qt with a fatal
// message (and an abort); the program says it its own way, in one line, and exits 1.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (waylandChosen) {
            say("cannot connect to the Wayland compositor \"" +
                qEnvironmentVariable("WAYLAND_DISPLAY") +
                "\". Set WAYLAND_DISPLAY to a running compositor, or start Pressark with "
                "--backend x11.");
            std::_Exit(1);
        }
        say(QString::fromStdString(platform::x11::displayProblem()));
        std::_Exit(1);
    }
    // Qt's own account of the same failure would come first.
    if (QByteArray(context.category).startsWith("qt.qpa")) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// Plays the file against the real pointer with no window: only the list, its file, the player
// and the stop hotkey of the settings.
int playWithoutWindow(int argc, char** argv, const Options& options, const Choice& choice) {
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    if (choice.xwaylandOnly) say(kXWaylandOnly);
    const auto backend = makeBackend(choice);
    const platform::Platform system = backend->platform();
    ConsoleDialogs dialogs;
    const platform::Platform p{system.mouse, system.screen,  system.clock,
                               system.pump,  system.hotkeys, system.hook,
                               dialogs,      system.files,   system.installation};
    // The stop hotkey of the settings, when they hold one; they are only read.
    const settings::Settings settings(system.installation.settingsPath(), system.files);

    clicklist::ClickList list;
    playback::StopRequests stops;
    clicklist::ClickListDocument document(list, system.files, dialogs);
    ConsoleRunDisplay display;
    playback::Player player(p, list, display, stops);
    platform::FailureReport failures(dialogs, view::kApplicationTitle);
    hotkeys::HotkeyBindings stopHotkey(system.hotkeys, dialogs, failures,
                                       [&stops](hotkeys::HotkeyAction action) {
                                           if (action == hotkeys::HotkeyAction::Stop)
                                               stops.request();
                                       });

    const clicklist::ClickListDocument::ForPlay loaded =
        document.loadForPlay(options.playFile.toStdString());
    if (!loaded.whole) return 2;
    playback::PlaybackRequest request;
    request.repeats = options.repeats.value_or(loaded.repeatCount.value_or(1));
    if (options.from) {
        if (*options.from > list.count()) {
            say("--from " + QString::number(*options.from) + ": the list has " +
                QString::number(list.count()) + " rows.");
            return 2;
        }
        request.fromRow = *options.from - 1;
    }

    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    QSocketNotifier signalNotice(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotice, &QSocketNotifier::activated, [&stops] {
        char byte;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        stops.request();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);

    // A run that could click nothing is a failure, not a run that played.
    if (const std::string why = system.mouse.unavailableReason(); !why.empty()) {
        say(QString::fromStdString(why));
        return 1;
    }
    stopHotkey.bind({{}, settings.stopHotkey, {}});
    player.play(request);
    stopHotkey.unbindAll();
    display.finish();
    return caughtSignal ? 128 + caughtSignal : 0;
}

int openWindow(int argc, char** argv, const Choice& choice) {
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName("pressark");
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close ends the program
    applyLook(app);

    const auto backend = makeBackend(choice);
    const platform::Platform system = backend->platform();
    MainWindow window(system);
    backend->setMainWindow(&window);
    if (choice.wayland)
        window.showHotkeyHint("Wayland: bind keys to pressark --start, --stop, --capture",
                              QString::fromUtf8(platform::wayland::kHotkeyHint));
    Pressark& core = window.core();
    // Commands from pressark --start and the like, as the hotkeys would give them: through
    // the event loop, so they reach a run's pumps too. A stop only sets the request, at once:
    // it acts in the pump that read it, not one entry later.
    instance::Listener listener([&core](const QString& command) {
        if (command == instance::kStop) return core.run(Command::StopPlayback);
        QMetaObject::invokeMethod(
            qApp,
            [&core, command] {
                if (command == instance::kRaise) core.run(Command::RestoreWindow);
                if (command == instance::kStart) core.run(Command::StartPlayback);
                if (command == instance::kCapture) core.run(Command::ToggleCapture);
            },
            Qt::QueuedConnection);
    });
    QString why;
    if (!listener.listen(&why))
        say("--start, --stop and --capture will not reach this window: " + why);
    window.show();
    if (choice.xwaylandOnly) system.dialogs.messageBox(kXWaylandOnly, platform::BoxKind::Warning);
    return app.exec();
}

}  // namespace

}  // namespace pressark::app

int main(int argc, char** argv) {
    using namespace pressark::app;
    namespace platform = pressark::platform;
    const Options options = parse(argc, argv);
    if (!options.remote.isEmpty()) return sendCommand(options.remote);
    // One window per user: a second start brings the first one to the front.
    if (options.playFile.isEmpty() && instance::send(instance::kRaise) == instance::Sent::Delivered)
        return 0;

    const Choice choice = chooseBackend(options.backend);
    waylandChosen = choice.wayland;
    if (choice.wayland)
        platform::wayland::prepareQt();
    else
        platform::x11::prepareQt();
    const std::string problem =
        choice.wayland ? platform::wayland::startupProblem() : platform::x11::startupProblem();
    if (!problem.empty()) {
        say(QString::fromStdString(problem));
        return 1;
    }
    qInstallMessageHandler(startupMessages);
    if (!options.playFile.isEmpty()) return playWithoutWindow(argc, argv, options, choice);
    return openWindow(argc, argv, choice);
}
