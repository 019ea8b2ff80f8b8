// The program's entry and composition root: the window, a run without a window (--play), or
// a command for the Pressark already running (--start, --stop, --capture). It builds the
// platform, then the core, then the window, and attaches the window to the core.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/Look.h"
#include "app/MainWindow.h"
#include "app/RemoteCommands.h"
#include "core/commandline/CommandLine.h"
#include "core/commandline/Console.h"
#include "core/commandline/WindowlessRun.h"
#include "generated/Version.h"
#include "platform/BackendChoice.h"
#include "platform/posix/CommandListener.h"
#include "platform/posix/ControlSocket.h"
#include "platform/posix/DisplayRunLock.h"
#include "platform/posix/EndingSignals.h"
#include "platform/posix/OtherCopy.h"
#include "platform/posix/StandardStreams.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/x11/ReleaseGuard.h"

namespace pressark::app {

namespace {

namespace posix = platform::posix;
using posix::EndingSignals;

void say(const std::string& text) {
    std::fputs(commandline::errorLine(text).c_str(), stderr);
}

void writeError(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

// Reads the command line; exits for --help, --version and mistakes, as a command line tool
// does. Needs no display.
commandline::Options parse(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    auto parsed = commandline::parse(arguments, {kProgramVersion, true, true, false});
    if (const auto* exit = std::get_if<commandline::Exit>(&parsed)) {
        std::fputs(exit->out.c_str(), stdout);
        std::fputs(exit->err.c_str(), stderr);
        std::exit(exit->code);
    }
    return std::get<commandline::Options>(std::move(parsed));
}

int sendCommand(const std::string& command) {
    std::string why;
    const commandline::Sent sent = posix::send(command, &why);
    const commandline::Exit outcome = commandline::outcomeOf(command, sent, "on this display", why);
    std::fputs(outcome.err.c_str(), stderr);
    return outcome.code;
}

// One window per user and display, claimed before anything that can block (the display, a
// box): a second start brings the first one to the front. The exit code when this start ends
// here.
std::optional<int> claimWindow(posix::Claim& claim, const commandline::Options& options) {
    std::string why;
    switch (claim.take(true, &why)) {
        case posix::Claim::Result::Taken:
            break;
        case posix::Claim::Result::Held: {
            // A Wayland compositor gives the front only to a window that shows it the token the
            // desktop gave the start that asks (a launcher's, a menu's); it goes with the raise.
            const std::string token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString();
            if (posix::raiseRunning(&why, token) == commandline::Sent::Delivered) {
                if (token.empty() && options.backend != "x11" &&
                    !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                    qEnvironmentVariable("XDG_SESSION_TYPE") != "x11")
                    say("warning: the running Pressark was asked to come to the front, but the "
                        "desktop gave this start no activation token (XDG_ACTIVATION_TOKEN), "
                        "without which the Wayland compositor may leave the window where it is. "
                        "Start Pressark from the desktop's launcher or menu, which give one.");
                if (!options.openFile) return 0;
                say("the running Pressark was brought to the front; \"" + *options.openFile +
                    "\" was not opened in it (Load from file opens it there).");
                return commandline::kExitFailure;
            }
            say("a Pressark is running on this display already, but " + why + ".");
            return commandline::kExitFailure;
        }
        case posix::Claim::Result::Failed:
            say("--start, --stop and --capture will not reach this window: " + why);
            break;
    }
    return std::nullopt;
}

std::string displayFailure;  // said when the application object cannot open the display

// While the application starts: a display that cannot be opened ends Qt with a fatal
// message (and an abort); the program says it its own way, in one line, and exits 1.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        say(displayFailure);
        std::_Exit(1);
    }
    // Qt's own account of the same failure would come first.
    if (QByteArray(context.category).startsWith("qt.qpa")) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

std::string connectionLost;  // said when the display's connection breaks later

// Once the application runs: Qt ends the program when the connection to the display breaks,
// with a message of its own; the program says it its own way, in one line, and exits 1.
void runningMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (platform::saysConnectionBroke(text.toStdString())) {
        say(connectionLost);
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// Plays the file against the real pointer with no window: only the list, its file, the player
// and the stop hotkey of the settings.
int playWithoutWindow(int argc, char** argv, const commandline::Options& options,
                      const platform::BackendChoice& choice) {
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(runningMessages);
    if (!choice.notice.empty()) say(choice.notice);
    platform::qt::QtEventLoop loop;
    const auto backend = platform::makeBackend(choice);
    // One run at a time on the display's pointer; pressark --stop reaches this one on the
    // lock's socket while it plays.
    commandline::WindowlessRun* playing = nullptr;
    posix::DisplayRunLock runLock(
        loop, [&playing] { playing->stop(); }, say);
    const platform::Platform system = backend->platform(runLock);
    commandline::ConsoleDialogs dialogs(writeError);
    commandline::ConsoleRunDisplay display(writeError, posix::standardErrorIsTerminal());
    // The window of this user beside the run shares the stop hotkey with it.
    posix::OtherCopy window(loop, posix::OtherCopy::Kind::Window);
    commandline::WindowlessRun run(
        {system.mouse, system.runLock, system.screen, system.clock, system.pump, system.hotkeys,
         system.hook, dialogs, system.files, system.installation},
        display, &window);
    playing = &run;
    const auto endingSignals = EndingSignals::caught(loop, [&run] { run.stop(); });
    if (!endingSignals) return commandline::kExitFailure;
    // Held from before the desktop may ask the user for the pointer, so that pressark --stop
    // reaches the run while it asks; the run takes it again.
    if (const std::string why = runLock.tryLock(); !why.empty()) {
        say(why);
        return commandline::kExitFailure;
    }
    const std::optional<int> refused = run.prepare(options);
    if (EndingSignals::first()) run.stop();  // came while the file was read: nothing plays
    if (refused) {
        runLock.unlock();
        if (EndingSignals::first()) return commandline::exitCodeOfSignal(EndingSignals::first());
        return *refused;
    }
    const playback::RunEnd end = run.play();
    runLock.unlock();
    display.finish();
    if (EndingSignals::first()) return commandline::exitCodeOfSignal(EndingSignals::first());
    return commandline::exitCodeOf(end);
}

// Loads a file named on the command line once the window is on screen and painted: the load
// holds the list's redraws, and a list never painted would stay blank under the boxes of its
// invalid lines. The window system gets two seconds to show it.
void openWhenShown(MainWindow& window, Pressark& core, const std::string& file) {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, [poll, &window, &core, file, tries = 100]() mutable {
        const QWindow* shown = window.windowHandle();
        if (shown && !shown->isExposed() && --tries > 0) return;
        poll->stop();
        poll->deleteLater();
        window.repaint();
        core.openFile(file);
    });
    poll->start(20);
}

// socket: the window's claimed socket, or -1.
int openWindow(int argc, char** argv, const commandline::Options& options,
               const platform::BackendChoice& choice, int socket) {
    const bool styleChosen = styleNamed(argc, argv);
    QApplication app(argc, argv);
    qInstallMessageHandler(runningMessages);
    QApplication::setApplicationName("pressark");
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close ends the program
    applyLook(app, styleChosen);
    platform::qt::QtEventLoop loop;
    RemoteCommands remote;
    std::unique_ptr<posix::CommandListener> listener;
    if (socket >= 0)
        listener = std::make_unique<posix::CommandListener>(
            loop, socket, [&remote](const std::string& word) { return remote.check(word); },
            [&remote](const std::string& word) { remote.run(word); });

    const auto backend = platform::makeBackend(choice);
    posix::DisplayRunLock runLock;
    const platform::Platform system = backend->platform(runLock);
    // A --play run beside the window shares the stop hotkey with it.
    posix::OtherCopy runs(loop, posix::OtherCopy::Kind::Run);
    Pressark core(system, &runs);
    MainWindow window(core, system.screen);
    // The window's roles go before the window does: the hotkeys and the hook are given back
    // while it still stands.
    const Pressark::Attachment attached = core.attach(window.views());
    backend->setMainWindow(&window);
    if (const auto hint = platform::hotkeyHint(choice))
        window.showHotkeyHint(QString::fromStdString(hint->shortText),
                              QString::fromStdString(hint->whole));
    // A signal stops what plays or loads, then closes the window as its close button does,
    // which keeps the settings and ends the program.
    const auto endingSignals = EndingSignals::caught(loop, [&core, &window] {
        core.run(Command::StopPlayback);
        window.close();
    });
    if (!endingSignals) return commandline::kExitFailure;
    window.show();
    remote.windowShown(core);
    // Where nothing can be clicked the window still edits lists and files, but says so now
    // rather than at the first run. The box stands inside the application's loop, as every
    // other box does: the close a signal makes quits that loop and the box's with it, while
    // before the loop runs a quit does nothing and the box would hold the signal off.
    const std::string noInput =
        choice.asksForInputAtRun() ? std::string() : system.mouse.unavailableReason();
    const std::string startNotice = !choice.notice.empty() ? choice.notice : noInput;
    QTimer::singleShot(0, &window, [&] {
        if (!startNotice.empty())
            system.dialogs.messageBox(startNotice, platform::BoxKind::Warning);
        if (options.openFile && !EndingSignals::first())
            openWhenShown(window, core, *options.openFile);
    });
    const int code = app.exec();
    return EndingSignals::first() ? commandline::exitCodeOfSignal(EndingSignals::first()) : code;
}

}  // namespace

}  // namespace pressark::app

int main(int argc, char** argv) {
    using namespace pressark::app;
    namespace platform = pressark::platform;
    // The X11 runs' guardian of held buttons is this program file too.
    if (const std::optional<int> guarded = platform::x11::serveReleaseGuard(argc, argv))
        return *guarded;
    platform::posix::openStandardDescriptors();
    const pressark::commandline::Options options = parse(argc, argv);
    if (!options.remote.empty()) return sendCommand(options.remote);
    platform::posix::Claim claim(platform::posix::Claim::Kind::Window);
    if (!options.playFile)
        if (const std::optional<int> ended = claimWindow(claim, options)) return *ended;

    const platform::BackendChoice choice = platform::chooseBackend(options.backend);
    if (const std::string problem = platform::prepareQt(choice); !problem.empty()) {
        if (!choice.notice.empty()) say(choice.notice);
        say(problem);
        return 1;
    }
    displayFailure = platform::displayProblem(choice);
    connectionLost = platform::connectionLost(choice);
    qInstallMessageHandler(startupMessages);
    if (options.playFile) return playWithoutWindow(argc, argv, options, choice);
    return openWindow(argc, argv, options, choice, claim.socket());
}
