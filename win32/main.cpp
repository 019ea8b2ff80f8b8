// The program's entry on Windows: the window and its message loop, a run without a window
// (--play), or a command for the Pressark already running (--start, --stop, --capture). The
// command line is the Linux program's, read by the same code.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <atomic>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/commandline/CommandLine.h"
#include "core/commandline/Console.h"
#include "core/commandline/WindowlessRun.h"
#include "generated/Version.h"
#include "platform/win32/Wide.h"
#include "win32/Instance.h"
#include "win32/MainWindow.h"
#include "win32/StandardStreams.h"

namespace pressark::win32 {

namespace {

std::vector<std::string> arguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 1; i < count; ++i) out.push_back(platform::win32::narrow(words[i]));
    LocalFree(words);
    return out;
}

std::string programPath() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return platform::win32::narrow(path);
}

int sendCommand(const std::string& word) {
    std::string why;
    const commandline::Sent sent = instance::send(word, &why);
    const commandline::Exit outcome = commandline::outcomeOf(word, sent, "in this session", why);
    tell(outcome.out, outcome.err);
    return outcome.code;
}

// A console's stop keys end a run as Linux's signals do, with the exit code of the signal each
// stands for: Ctrl+C as SIGINT (130), Ctrl+Break as SIGQUIT, the keyboard's other stop (131),
// the console closed as SIGHUP, its terminal gone (129). The system calls the handler on a
// thread of its own: it only sets the code, which the run's pump, on the GUI thread, turns
// into a stop request.
std::atomic<int> consoleStop{0};
HANDLE runEnded = nullptr;

BOOL WINAPI onConsoleControl(DWORD event) {
    int code = 0;
    switch (event) {
        case CTRL_C_EVENT:
            code = commandline::exitCodeOfSignal(2);
            break;
        case CTRL_BREAK_EVENT:
            code = commandline::exitCodeOfSignal(3);
            break;
        case CTRL_CLOSE_EVENT:
            code = commandline::exitCodeOfSignal(1);
            break;
        default:
            return FALSE;
    }
    int none = 0;
    consoleStop.compare_exchange_strong(none, code);
    // The system ends the process when this returns from a close: not before the run has let
    // go of its button (it waits 5 s at most).
    if (event == CTRL_CLOSE_EVENT) WaitForSingleObject(runEnded, 4000);
    return TRUE;
}

// The run's pump: the system's, then a stop key seen since.
class ConsolePump : public platform::MessagePump {
  public:
    explicit ConsolePump(platform::win32::Win32Platform& system) : system_(system) {}
    void processMessages() override {
        system_.processMessages();
        if (consoleStop.load() != 0 && run) run->stop();
    }
    std::int64_t pumpLeadMicros() override { return system_.pumpLeadMicros(); }
    bool waitForMessage(std::int64_t deadlineMicros) override {
        return consoleStop.load() != 0 || system_.waitForMessage(deadlineMicros);
    }
    commandline::WindowlessRun* run = nullptr;

  private:
    platform::win32::Win32Platform& system_;
};

// The session's run lock for a run without a window: once it holds the lock, the run listens
// for pressark --stop on its own pipe.
class ListeningRunLock : public platform::RunLock {
  public:
    ListeningRunLock(platform::RunLock& lock, instance::Listener& stops, platform::Dialogs& dialogs)
        : lock_(lock), stops_(stops), dialogs_(dialogs) {}
    std::string tryLock() override {
        if (std::string why = lock_.tryLock(); !why.empty()) return why;
        std::string why;
        if (!stops_.listen(&why))
            dialogs_.messageBox("pressark --stop will not reach this run: " + why,
                                platform::BoxKind::Warning);
        return {};
    }
    void unlock() override { lock_.unlock(); }

  private:
    platform::RunLock& lock_;
    instance::Listener& stops_;
    platform::Dialogs& dialogs_;
};

// Plays the file against the real pointer with no window: only the list, its file, the player
// and the stop hotkey of the settings. Messages go to standard error, or, with none (started
// from a shortcut), to boxes.
int playWithoutWindow(const commandline::Options& options) {
    runEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Started with Ctrl+C ignored (by a program that ignores it, start /b, a new process group),
    // as a shell's background job is, the run keeps it ignored: that attribute is inherited, and
    // the system then calls the handler for Ctrl+Break and the close only.
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    platform::win32::Win32Platform system(programPath(), "");
    const platform::Platform p = system.platform();
    const auto write = [](const std::string& text) { writeTo(STD_ERROR_HANDLE, text); };
    commandline::ConsoleDialogs consoleDialogs(write);
    platform::Dialogs& dialogs = leadsSomewhere(STD_ERROR_HANDLE)
                                     ? static_cast<platform::Dialogs&>(consoleDialogs)
                                     : p.dialogs;
    commandline::ConsoleRunDisplay display(write, isConsole(STD_ERROR_HANDLE));
    ConsolePump pump(system);
    instance::Listener stops(
        [&pump](view::Command command) {
            if (command == view::Command::StopPlayback && pump.run) pump.run->stop();
        },
        instance::Pipe::Run);
    // pressark --stop reaches the run on a pipe of its own, made once the run holds the
    // session's run lock.
    ListeningRunLock runLock(system, stops, dialogs);
    commandline::WindowlessRun run({p.mouse, runLock, p.screen, p.clock, pump, p.hotkeys, p.hook,
                                    dialogs, p.files, p.installation},
                                   display);
    pump.run = &run;
    std::optional<int> refused = run.prepare(options);
    if (!refused) {
        if (consoleStop.load() != 0) run.stop();
        if (const int code = commandline::exitCodeOf(run.play()); code != 0) refused = code;
        display.finish();
    }
    const int code = consoleStop.load() != 0 ? consoleStop.load() : refused.value_or(0);
    SetEvent(runEnded);
    return code;
}

int openWindow(const commandline::Options& options) {
    // One window per user session: a second start brings the first one to the front.
    HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\Ombrix.Pressark");
    if (running && GetLastError() == ERROR_ALREADY_EXISTS) {
        if (HWND first = FindWindowW(MainWindow::kClassName, nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(first, &process);
            AllowSetForegroundWindow(process);  // the first copy may come to the front
            PostMessageW(first, MainWindow::raiseMessage(), 0, 0);
        }
        if (!options.openFile) return 0;
        connectStandardStreams();
        tell("", commandline::errorLine("the running Pressark was brought to the front; \"" +
                                        *options.openFile +
                                        "\" was not opened in it (Load from file opens it "
                                        "there)."));
        return commandline::kExitFailure;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_HOTKEY_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    // No built-in version: the label shows what the program file's resource says.
    platform::win32::Win32Platform system(programPath(), "");
    Pressark core(system.platform());
    MainWindow window(core, system);
    // The window's roles go before the window does: the hotkeys and the hook are given back
    // while it still answers.
    const Pressark::Attachment attached = core.attach(window.views());
    // Commands from pressark --start and the like, as the hotkeys would give them: through
    // the message loop, so they reach a run's pumps too.
    instance::Listener listener([&core](view::Command command) { core.run(command); });
    std::string why;
    const bool listening = listener.listen(&why);
    window.show();
    if (!listening)
        system.platform().dialogs.messageBox(
            "--start, --stop and --capture will not reach this window: " + why,
            platform::BoxKind::Warning);
    // A file named on the command line loads as Load from file would, its boxes over the
    // window.
    if (options.openFile) core.openFile(*options.openFile);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) platform::win32::dispatch(msg, window.handle());
    return static_cast<int>(msg.wParam);
}

}  // namespace

}  // namespace pressark::win32

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace pressark;
    using namespace pressark::win32;
    auto parsed = commandline::parse(arguments(), {kProgramVersion, false});
    if (const auto* exit = std::get_if<commandline::Exit>(&parsed)) {
        connectStandardStreams();
        tell(exit->out, exit->err);
        return exit->code;
    }
    const auto& options = std::get<commandline::Options>(parsed);
    if (!options.remote.empty()) {
        connectStandardStreams();
        return sendCommand(options.remote);
    }
    if (options.playFile) {
        connectStandardStreams();
        return playWithoutWindow(options);
    }
    // The window attaches to no console: closing that console would end it.
    return openWindow(options);
}
