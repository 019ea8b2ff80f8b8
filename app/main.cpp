// The program's entry: the window, a run without a window (--play), or a command for the
// Pressark already running (--start, --stop, --capture).
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
#include "platform/kde/KdePlatform.h"
#include "platform/kde/KwinFakeInput.h"
#include "platform/portal/PortalPlatform.h"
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
    const commandline::Exit outcome =
        commandline::outcomeOf(command, sent, "on this display", why.toStdString());
    std::fputs(outcome.err.c_str(), stderr);
    return outcome.code;
}

const char* const kXWaylandOnly =
    "This Wayland desktop does not let programs move the pointer or press its buttons in "
    "native Wayland windows. Pressark runs through XWayland here: it can click only X "
    "applications (those running through XWayland), and the hotkeys and advanced capture work "
    "only while such a window has the focus.";

// The backend this session takes: X11 (alone or through XWayland), or a Wayland window that
// clicks through the virtual pointer, KWin's fake input or the RemoteDesktop portal. notice:
// what the user is told once at start about the choice, empty when there is nothing to say.
struct Choice {
    bool wayland = false;
    bool kde = false;
    bool portal = false;
    QString notice;
};

// XDG_CURRENT_DESKTOP is a list: "ubuntu:GNOME".
bool desktopIs(const char* name) {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP")
        .split(':')
        .contains(QString::fromLatin1(name), Qt::CaseInsensitive);
}

Choice chooseBackend(const QString& asked) {
    if (asked == "wayland") return {true, false, false, {}};
    if (asked == "kde") return {true, true, false, {}};
    if (asked == "portal") return {true, false, true, {}};
    if (asked == "x11") return {};
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == "x11" ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    if (platform::wayland::compositorOffersVirtualPointer()) return {true, false, false, {}};
    // GNOME (mutter) gives pointer input through the portal only.
    if (desktopIs("GNOME")) return {true, false, true, {}};
    if (desktopIs("KDE")) {
        if (platform::kde::kwinOffersFakeInput()) return {true, true, false, {}};
        return {true, false, true,
                "KWin did not offer this program its fake input: KWin offers it only to a "
                "program whose desktop entry starts it by its absolute path (here " +
                    QFileInfo("/proc/self/exe").canonicalFilePath() +
                    ") and lists org_kde_kwin_fake_input in X-KDE-Wayland-Interfaces, as the "
                    "entry Pressark installs does. Pressark clicks through the desktop's "
                    "RemoteDesktop portal instead, which asks for your consent when a run "
                    "starts."};
    }
    return {false, false, false, kXWaylandOnly};
}

// The backend for the program file that runs; needs the application object.
std::unique_ptr<platform::qt::QtBackend> makeBackend(const Choice& choice) {
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    if (choice.kde) return std::make_unique<platform::kde::KdePlatform>(programPath);
    if (choice.portal) return std::make_unique<platform::portal::PortalPlatform>(programPath);
    if (choice.wayland) return std::make_unique<platform::wayland::WaylandPlatform>(programPath);
    return std::make_unique<platform::x11::X11Platform>(programPath);
}

// The signals that end a program unless it catches them: each ends this one as a stop does,
// through the event loop at its next pump (one 10 ms slice at most), never between a press and
// its release.
constexpr std::array kEndingSignals{SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM};
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t caughtSignal = 0;

void onSignal(int number) {
    if (caughtSignal == 0) caughtSignal = number;  // the first one gives the exit code
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Catches the ending signals, but for one the program was started with ignored (a background
// job's SIGINT, nohup's SIGHUP): that stays ignored, as shells expect. atSignal runs in the
// event loop once one has come. The notifier is the caller's, for the life of the loop.
std::unique_ptr<QSocketNotifier> catchEndingSignals(std::function<void()> atSignal) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    auto notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [atSignal] {
        char byte;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        atSignal();
    });
    for (const int number : kEndingSignals) {
        struct sigaction before {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        ::sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    }
    return notifier;
}

// Descriptors 0, 1 and 2 lead somewhere, to /dev/null if nowhere else: one left closed would
// go to the first file the program opens (the X connection), and its messages into that.
void openStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF && ::open("/dev/null", O_RDWR) != fd)
            std::_Exit(commandline::kExitFailure);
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
    if (!choice.notice.isEmpty()) say(choice.notice);
    const auto backend = makeBackend(choice);
    // One run at a time on the display's pointer; pressark --stop reaches this one on the
    // lock's socket while it plays.
    commandline::WindowlessRun* playing = nullptr;
    instance::DisplayRunLock runLock([&playing] { playing->stop(); }, say);
    const platform::Platform system = backend->platform(runLock);
    commandline::ConsoleDialogs dialogs(writeError);
    commandline::ConsoleRunDisplay display(writeError, ::isatty(STDERR_FILENO) == 1);
    commandline::WindowlessRun run(
        {system.mouse, system.runLock, system.screen, system.clock, system.pump, system.hotkeys,
         system.hook, dialogs, system.files, system.installation},
        display);
    playing = &run;
    const auto signalWatch = catchEndingSignals([&run] { run.stop(); });
    if (!signalWatch) return commandline::kExitFailure;
    if (const std::optional<int> refused = run.prepare(options)) return *refused;
    if (caughtSignal) run.stop();  // came while the file was read: nothing plays
    const playback::RunEnd end = run.play();
    display.finish();
    if (caughtSignal) return commandline::exitCodeOfSignal(caughtSignal);
    return commandline::exitCodeOf(end);
}

// Loads a file named on the command line once the window is on screen and painted: the load
// holds the list's redraws, and a list never painted would stay blank under the boxes of its
// invalid lines. The window system gets two seconds to show it.
void openWhenShown(MainWindow& window, const std::string& file) {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, [poll, &window, file, tries = 100]() mutable {
        const QWindow* shown = window.windowHandle();
        if (shown && !shown->isExposed() && --tries > 0) return;
        poll->stop();
        poll->deleteLater();
        window.repaint();
        window.core().openFile(file);
    });
    poll->start(20);
}

// socket: the window's claimed socket, or -1.
int openWindow(int argc, char** argv, const commandline::Options& options, const Choice& choice,
               int socket) {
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
    instance::DisplayRunLock runLock;
    const platform::Platform system = backend->platform(runLock);
    Pressark core(system);
    MainWindow window(core, system.screen);
    // The window's roles go before the window does: the hotkeys and the hook are given back
    // while it still stands.
    const Pressark::Attachment attached = core.attach(window.views());
    backend->setMainWindow(&window);
    if (choice.wayland)
        window.showHotkeyHint("Wayland: bind keys to pressark --start, --stop, --capture",
                              QString::fromUtf8(platform::wayland::kHotkeyHint));
    // A signal stops what plays or loads, then closes the window as its close button does,
    // which keeps the settings and ends the program.
    const auto signalWatch = catchEndingSignals([&core, &window] {
        core.run(Command::StopPlayback);
        window.close();
    });
    if (!signalWatch) return commandline::kExitFailure;
    window.show();
    shown = &window;
    if (raiseWhenShown) window.core().run(Command::RestoreWindow);
    // Where nothing can be clicked the window still edits lists and files, but says so now
    // rather than at the first run. The portal asks the user only when a run needs it.
    const std::string noInput = choice.portal ? std::string() : system.mouse.unavailableReason();
    if (!choice.notice.isEmpty())
        system.dialogs.messageBox(choice.notice.toStdString(), platform::BoxKind::Warning);
    else if (!noInput.empty())
        system.dialogs.messageBox(noInput, platform::BoxKind::Warning);
    if (options.openFile) openWhenShown(window, *options.openFile);
    // A signal during the boxes above closed the window before the loop began.
    const int code = caughtSignal ? 0 : app.exec();
    return caughtSignal ? commandline::exitCodeOfSignal(caughtSignal) : code;
}

}  // namespace

}  // namespace pressark::app

int main(int argc, char** argv) {
    using namespace pressark::app;
    namespace platform = pressark::platform;
    namespace commandline = pressark::commandline;
    openStandardDescriptors();
    const commandline::Options options = parse(argc, argv);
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
                if (instance::raiseRunning(&why) == instance::Sent::Delivered) {
                    if (!options.openFile) return 0;
                    say(QString::fromStdString(
                        "the running Pressark was brought to the front; \"" + *options.openFile +
                        "\" was not opened in it (Load from file opens it there)."));
                    return commandline::kExitFailure;
                }
                say("a Pressark is running on this display already, but " + why + ".");
                return commandline::kExitFailure;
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
        if (!choice.notice.isEmpty()) say(choice.notice);
        say(QString::fromStdString(problem));
        return 1;
    }
    qInstallMessageHandler(startupMessages);
    if (options.playFile) return playWithoutWindow(argc, argv, options, choice);
    return openWindow(argc, argv, options, choice, claim.socket());
}
