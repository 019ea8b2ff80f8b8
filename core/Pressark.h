#pragma once
// The program's root: it reads the settings and builds the parts that do the work, each
// with its own state (the click list and its editor and document, the hotkey bindings; while
// a window is attached, the list's window side, the player and the recorder), and runs every
// command of the window, the tray and the command line. A program's entry builds the platform,
// then this, then the window, and attaches the window's view roles to it.
//   clicklist/   the entry read once from its texts, the list, editing and its undo history,
//                the click list file, the run settings kept with a list
//   window/      the list as the window shows and edits it, the run settings in the form
//   playback/    the run, its schedule and stop requests
//   capture/     recording the user's own clicks
//   hotkeys/     the three global hotkeys
//   settings/    the settings file
//   commandline/ the command line's parser and exit codes, the conversation with the Pressark
//                already running (its command words), and a run without a window
//                (pressark --play) with its console
//   platform/    what the core takes from the system (the ports) and their vocabulary
//   view/        what it asks of the window (the view roles), its commands, the layout table
//   text/        the text rules every part shares (whole numbers, lines, text::Failure)
// FailureReport.h, beside this file: a failure that leaves a command is shown, and the
// program goes on.

#include <functional>
#include <memory>
#include <string>

#include "core/FailureReport.h"
#include "core/capture/Recorder.h"
#include "core/clicklist/ClickList.h"
#include "core/clicklist/ClickListDocument.h"
#include "core/clicklist/ClickListEditor.h"
#include "core/clicklist/ClickListHistory.h"
#include "core/hotkeys/HotkeyBindings.h"
#include "core/platform/Platform.h"
#include "core/playback/Player.h"
#include "core/playback/StopRequests.h"
#include "core/settings/Settings.h"
#include "core/view/Command.h"
#include "core/view/View.h"
#include "core/window/ListWindow.h"

namespace pressark {

// What the user asks of the program; the root runs each.
using view::Command;

class Pressark {
  public:
    // Reads the settings file; nothing is shown until a window is attached. others: a run
    // without a window of this user beside the window, with which it shares the stop hotkey.
    explicit Pressark(platform::Platform platform, hotkeys::OtherCopies* others = nullptr);
    ~Pressark();
    Pressark(const Pressark&) = delete;
    Pressark& operator=(const Pressark&) = delete;

    // While it lives, the program shows itself in a window; when it ends, the hotkeys and the
    // hook are given back and nothing calls into the window again.
    class Attachment {
      public:
        explicit Attachment(Pressark& program) : program_(&program) {}
        ~Attachment() {
            if (program_) program_->detach();
        }
        Attachment(Attachment&& other) noexcept : program_(other.program_) {
            other.program_ = nullptr;
        }
        Attachment(const Attachment&) = delete;
        Attachment& operator=(const Attachment&) = delete;
        Attachment& operator=(Attachment&&) = delete;

      private:
        Pressark* program_;
    };
    // The window is built: it shows the version, its stored place and the stored hotkeys,
    // which are bound. Commands that need the window do nothing before.
    [[nodiscard]] Attachment attach(view::Views views);
    bool attached() const { return window_ != nullptr; }

    // The window was shown; programmatic: by the program rather than the window system.
    void windowShown(bool programmatic);
    // The user or the program closes the window: stores the settings, gives the hotkeys and
    // the hook back. Settings that could not be written are reported; the window closes all
    // the same.
    void close();

    // Runs a command; a failure that leaves it is reported and the program goes on.
    void run(Command command);
    // Loads a file named on the command line, as Load from file loads a chosen one.
    void openFile(const std::string& path);
    template <class F>
    bool guarded(F&& command) {
        return failures_.guarded(std::forward<F>(command));
    }

    clicklist::ClickList& clickList() { return list_; }
    const settings::Settings& settings() const { return settings_; }
    const playback::StopRequests& stops() const { return stops_; }
    const hotkeys::HotkeyBindings& hotkeys() const { return hotkeys_; }
    clicklist::ClickListDocument& document() { return document_; }
    clicklist::ClickListEditor& editor() { return editor_; }
    clicklist::ClickListHistory& history() { return history_; }
    // The parts that show themselves in the window: only while one is attached.
    const capture::Recorder& recorder() const { return window_->recorder; }
    capture::Recorder& recorder() { return window_->recorder; }
    window::ListWindow& listWindow() { return window_->list; }
    playback::Player& player() { return window_->player; }

  private:
    // What lives only while a window shows the program.
    struct Window {
        Window(Pressark& program, view::Views views);
        view::Views views;
        window::ListWindow list;
        playback::Player player;
        capture::Recorder recorder;
    };

    void detach();
    void onHotkey(hotkeys::HotkeyAction action);
    void execute(Command command);
    std::function<bool()> loadInterrupted() const;
    void startPlayback();
    void applyHotkeys();
    void restoreWindowPosition();
    hotkeys::HotkeyCombos hotkeyFields() const;

    platform::Platform platform_;
    FailureReport failures_;
    settings::Settings settings_;
    clicklist::ClickList list_;
    playback::StopRequests stops_;
    clicklist::ClickListHistory history_;
    clicklist::ClickListEditor editor_;
    clicklist::ClickListDocument document_;
    hotkeys::HotkeyBindings hotkeys_;
    std::unique_ptr<Window> window_;
};

}  // namespace pressark
