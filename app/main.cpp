// The program's entry: the window, a run without a window (--play), or a command for the
// Pressark already running (--start, --stop, --capture).
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/Instance.h"
#include "app/Look.h"
#include "app/MainWindow.h"
#include "core/commandline/CommandLine.h"
#include "core/commandline/Console.h"
#include "core/commandline/WindowlessRun.h"
#include "generated/Version.h"
#include "platform/wayland/WaylandPlatform.h"
#include "platform/wayland/WaylandPointer.h"
#include "platform/x11/X11Platform.h"

namespace pressark::app {

namespace {

void say(const QString& text) {
    std::fputs(commandline::errorLine(text.toStdString()).c_str(), stderr);
}

void writeError(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

// Reads the command line; exits for --help, --version and mistakes, as a command line tool
// does. Needs no display.
commandline::Options parse(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    auto parsed = commandline::parse(arguments, {kProgramVersion, true});
    if (const auto* exit = std::get_if<commandline::Exit>(&parsed)) {
        std::fputs(exit->out.c_str(), stdout);
        std::fputs(exit->err.c_str(), stderr);
        std::exit(exit->code);
    }
    return std::get<commandline::Options>(std::move(parsed));
}

int sendCommand(const std::string& command) {
    QString why;
    const commandline::Sent sent = instance::send(QString::fromStdString(command), &why);
    const commandline::Exit outcome = commandline::outcomeOf(command, sent, why.toStdString());
    std::fputs(outcome.err.c_str(), stderr);
    return outcome.code;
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
int playWithoutWindow(int argc, char** argv, const commandline::Options& options,
                      const Choice& choice) {
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    if (choice.xwaylandOnly) say(kXWaylandOnly);
    const auto backend = makeBackend(choice);
    const platform::Platform system = backend->platform();
    commandline::ConsoleDialogs dialogs(writeError);
    commandline::ConsoleRunDisplay display(writeError, ::isatty(STDERR_FILENO) == 1);
    commandline::WindowlessRun run(
        {system.mouse, system.screen, system.clock, system.pump, system.hotkeys, system.hook,
         dialogs, system.files, system.installation},
        display);
    if (const std::optional<int> refused = run.prepare(options)) return *refused;
    // One run at a time on the display's pointer; pressark --stop reaches this one on a
    // socket of its own.
    instance::Claim claim(instance::Claim::Kind::Run);
    QString why;
    const instance::Claim::Result claimed = claim.take(true, &why);
    if (claimed == instance::Claim::Result::Held) {
        say("another Pressark run is playing on this display; pressark --stop stops it.");
        return 1;
    }
    if (claimed == instance::Claim::Result::Failed)
        say("pressark --stop will not reach this run: " + why);
    std::unique_ptr<instance::Listener> stops;
    if (claim.socket() >= 0)
        stops = std::make_unique<instance::Listener>(
            claim.socket(),
            [](const std::string& word) -> std::string {
                return word == instance::kStop ? "" : "a run without a window takes only --stop";
            },
            [&run](const std::string&) { run.stop(); });

    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    QSocketNotifier signalNotice(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotice, &QSocketNotifier::activated, [&run] {
        char byte;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        run.stop();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);

    run.play();
    display.finish();
    return caughtSignal ? commandline::exitCodeOfSignal(caughtSignal) : 0;
}

// socket: the window's claimed socket, or -1.
int openWindow(int argc, char** argv, const Choice& choice, int socket) {
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName("pressark");
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close ends the program
    applyLook(app);

    // Commands from pressark --start and the like, as the hotkeys would give them: through
    // the event loop, so they reach a run's pumps too. A stop only sets the request, at once:
    // it acts in the pump that read it, not one entry later. They are answered from the
    // start, also while a box holds up the window's making: a raise then waits for the
    // window, and a start or a capture is refused as too early.
    MainWindow* shown = nullptr;
    bool raiseWhenShown = false;
    std::unique_ptr<instance::Listener> listener;
    if (socket >= 0)
        listener = std::make_unique<instance::Listener>(
            socket,
            [&shown](const std::string& word) -> std::string {
                const std::optional<Command> command = commandline::commandOf(word);
                if (!command) return "it does not know the command \"" + word + "\"";
                if (!shown && *command != Command::RestoreWindow &&
                    *command != Command::StopPlayback)
                    return "it is still starting; try again in a moment";
                return {};
            },
            [&shown, &raiseWhenShown](const std::string& word) {
                const std::optional<Command> command = commandline::commandOf(word);
                if (!command) return;
                if (!shown) {
                    raiseWhenShown = raiseWhenShown || *command == Command::RestoreWindow;
                    return;
                }
                Pressark& core = shown->core();
                if (*command == Command::StopPlayback) return core.run(*command);
                QMetaObject::invokeMethod(
                    qApp, [&core, command] { core.run(*command); }, Qt::QueuedConnection);
            });

    const auto backend = makeBackend(choice);
    const platform::Platform system = backend->platform();
    instance::OneRunMouse mouse(system.mouse);
    MainWindow window({mouse, system.screen, system.clock, system.pump, system.hotkeys, system.hook,
                       system.dialogs, system.files, system.installation});
    backend->setMainWindow(&window);
    if (choice.wayland)
        window.showHotkeyHint("Wayland: bind keys to pressark --start, --stop, --capture",
                              QString::fromUtf8(platform::wayland::kHotkeyHint));
    window.show();
    shown = &window;
    if (raiseWhenShown) window.core().run(Command::RestoreWindow);
    // Where nothing can be clicked the window still edits lists and files, but says so now
    // rather than at the first run.
    const std::string noInput = system.mouse.unavailableReason();
    if (choice.xwaylandOnly)
        system.dialogs.messageBox(kXWaylandOnly, platform::BoxKind::Warning);
    else if (!noInput.empty())
        system.dialogs.messageBox(noInput, platform::BoxKind::Warning);
    return app.exec();
}

}  // namespace

}  // namespace pressark::app

int main(int argc, char** argv) {
    using namespace pressark::app;
    namespace platform = pressark::platform;
    const pressark::commandline::Options options = parse(argc, argv);
    if (!options.remote.empty()) return sendCommand(options.remote);
    // One window per user and display, claimed before anything that can block (the display,
    // a box): a second start brings the first one to the front.
    instance::Claim claim(instance::Claim::Kind::Window);
    if (!options.playFile) {
        QString why;
        switch (claim.take(true, &why)) {
            case instance::Claim::Result::Taken:
                break;
            case instance::Claim::Result::Held:
                if (instance::raiseRunning(&why) == instance::Sent::Delivered) return 0;
                say("a Pressark is running on this display already, but " + why + ".");
                return 1;
            case instance::Claim::Result::Failed:
                say("--start, --stop and --capture will not reach this window: " + why);
                break;
        }
    }

    const Choice choice = chooseBackend(QString::fromStdString(options.backend));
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
    if (options.playFile) return playWithoutWindow(argc, argv, options, choice);
    return openWindow(argc, argv, choice, claim.socket());
}
