// The program's entry and composition root on Windows: the window and its message loop, a run
// without a window (--play), or a command for the Pressark already running (--start, --stop,
// --capture). It builds the platform, then the core, then the window, and attaches the window
// to the core. The command line is the Linux program's, read by the same code.
#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/commandline/CommandLine.h"
#include "core/commandline/Console.h"
#include "core/commandline/WindowlessRun.h"
#include "core/view/Layout.h"
#include "generated/Version.h"
#include "platform/win32/ConsoleSignals.h"
#include "platform/win32/ControlPipe.h"
#include "platform/win32/ListeningRunLock.h"
#include "platform/win32/OtherCopy.h"
#include "platform/win32/ReleaseGuard.h"
#include "platform/win32/StandardStreams.h"
#include "platform/win32/Wide.h"
#include "win32/MainWindow.h"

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

// What a start that ends at once prints, and its exit code.
int finish(const commandline::Exit& exit) {
    platform::win32::tell(exit.out, exit.err, view::kApplicationTitle);
    return exit.code;
}

int sendCommand(const std::string& word) {
    std::string why;
    const commandline::Sent sent = platform::win32::sendCommand(word, &why);
    return finish(commandline::outcomeOf(word, sent, "in this session", why));
}

// Plays the file against the real pointer with no window: only the list, its file, the player
// and the stop hotkey of the settings. Messages go to standard error, or, with none (started
// from a shortcut), to boxes.
int playWithoutWindow(const commandline::Options& options) {
    // A console's stop event and pressark --stop reach the run through the message loop, as
    // its stop hotkey does: it ends at its next pump.
    commandline::WindowlessRun* playing = nullptr;
    const auto stop = [&playing] {
        if (playing) playing->stop();
    };
    const platform::win32::ConsoleSignals consoleSignals(stop);
    platform::win32::Win32Platform system(programPath(), "");
    const platform::Platform p = system.platform();
    const auto write = [](const std::string& text) {
        platform::win32::writeTo(STD_ERROR_HANDLE, text);
    };
    commandline::ConsoleDialogs consoleDialogs(write);
    platform::Dialogs& dialogs = platform::win32::leadsSomewhere(STD_ERROR_HANDLE)
                                     ? static_cast<platform::Dialogs&>(consoleDialogs)
                                     : p.dialogs;
    commandline::ConsoleRunDisplay display(write, platform::win32::isConsole(STD_ERROR_HANDLE));
    // pressark --stop reaches the run on a pipe of its own, made once the run holds the
    // session's run lock.
    platform::win32::ListeningRunLock runLock(system, stop, dialogs);
    // The window of this user beside the run shares the stop hotkey with it.
    platform::win32::OtherCopy window(platform::win32::ControlPipe::Window);
    commandline::WindowlessRun run({p.mouse, runLock, p.screen, p.clock, p.pump, p.hotkeys, p.hook,
                                    dialogs, p.files, p.installation},
                                   display, &window);
    playing = &run;
    std::optional<int> refused = run.prepare(options);
    if (!refused) {
        if (consoleSignals.exitCode() != 0) run.stop();  // came while the file was read
        if (const int code = commandline::exitCodeOf(run.play()); code != 0) refused = code;
        display.finish();
    }
    if (const int code = consoleSignals.exitCode(); code != 0) return code;
    return refused.value_or(0);
}

int openWindow(const commandline::Options& options) {
    // One window per user session: a second start brings the first one to the front.
    if (MainWindow::raiseRunningWindow()) {
        if (!options.openFile) return 0;
        platform::win32::connectStandardStreams();
        const std::string notOpened = "the running Pressark was brought to the front; \"" +
                                      *options.openFile +
                                      "\" was not opened in it (Load from file opens it there).";
        return finish({commandline::kExitFailure, "", commandline::errorLine(notOpened)});
    }
    // No built-in version: the label shows what the program file's resource says.
    platform::win32::Win32Platform system(programPath(), "");
    // A --play run beside the window shares the stop hotkey with it.
    platform::win32::OtherCopy runs(platform::win32::ControlPipe::Run);
    Pressark core(system.platform(), &runs);
    MainWindow window(core, system);
    // The window's roles go before the window does: the hotkeys and the hook are given back
    // while it still answers.
    const Pressark::Attachment attached = core.attach(window.views());
    // Commands from pressark --start and the like, as the hotkeys would give them: through
    // the message loop, so they reach a run's pumps too.
    platform::win32::ControlPipeListener listener(
        [&core](view::Command command) { core.run(command); });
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
    // The guardian of held buttons is this program file too.
    if (const std::optional<int> guarded = platform::win32::serveReleaseGuard()) return *guarded;
    auto parsed = commandline::parse(arguments(), {kProgramVersion, false, false, true});
    if (const auto* exit = std::get_if<commandline::Exit>(&parsed)) {
        platform::win32::connectStandardStreams();
        return finish(*exit);
    }
    const auto& options = std::get<commandline::Options>(parsed);
    if (!options.remote.empty()) {
        platform::win32::connectStandardStreams();
        return sendCommand(options.remote);
    }
    if (options.playFile) {
        platform::win32::connectStandardStreams();
        return playWithoutWindow(options);
    }
    // The window attaches to no console: closing that console would end it.
    return openWindow(options);
}
