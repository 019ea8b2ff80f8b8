#pragma once
// The program's root: it reads the settings and builds the parts that do the work, each
// with its own state (the click list and its editor and document, the player, the recorder,
// the hotkey bindings), and runs every command of the window, the tray and the command line.
// A front end builds its window around it and shows it through the view interfaces.
//   clicklist/   the entries, editing, the click list file
//   playback/    the run, its schedule and stop requests
//   capture/     recording the user's own clicks
//   hotkeys/     the three global hotkeys
//   settings/    the settings file
//   commandline/ the command line, and a run without a window (pressark --play)

#include <functional>
#include <string>

#include "core/capture/Recorder.h"
#include "core/clicklist/ClickList.h"
#include "core/clicklist/ClickListDocument.h"
#include "core/clicklist/ClickListEditor.h"
#include "core/hotkeys/HotkeyBindings.h"
#include "core/FailureReport.h"
#include "core/platform/Platform.h"
#include "core/playback/Player.h"
#include "core/playback/StopRequests.h"
#include "core/settings/Settings.h"
#include "core/view/Command.h"
#include "core/view/View.h"

namespace pressark {

// What the user asks of the program; the root runs each.
using view::Command;

class Pressark : private clicklist::ClickListObserver {
  public:
    // Reads the settings file; the window shows nothing of them until start().
    Pressark(platform::Platform platform, view::Views views);
    ~Pressark() override;
    Pressark(const Pressark&) = delete;
    Pressark& operator=(const Pressark&) = delete;

    // The window is built: it shows the version, its stored place and the stored hotkeys,
    // which are bound.
    void start();
    // The window was shown; programmatic: by the program rather than the window system.
    void windowShown(bool programmatic);
    // The user or the program asks to close the window: stores the settings, gives the
    // hotkeys and the hook back. Always true (the window may close); settings that could not
    // be written are reported first.
    bool close();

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
    const capture::Recorder& recorder() const { return recorder_; }
    const hotkeys::HotkeyBindings& hotkeys() const { return hotkeys_; }
    clicklist::ClickListEditor& editor() { return editor_; }
    capture::Recorder& recorder() { return recorder_; }
    clicklist::ClickListDocument& document() { return document_; }
    playback::Player& player() { return player_; }

  private:
    void onHotkey(hotkeys::HotkeyAction action);
    void execute(Command command);
    std::function<bool()> loadInterrupted() const;
    void startPlayback();
    void applyHotkeys();
    void restoreWindowPosition();
    hotkeys::HotkeyCombos hotkeyFields() const;
    void selectionChanged(int row) override;

    platform::Platform platform_;
    view::Views views_;
    FailureReport failures_;
    settings::Settings settings_;
    clicklist::ClickList list_;
    playback::StopRequests stops_;
    clicklist::ClickListEditor editor_;
    clicklist::ClickListDocument document_;
    playback::Player player_;
    capture::Recorder recorder_;
    hotkeys::HotkeyBindings hotkeys_;
};

}  // namespace pressark
