#pragma once
// A run without a window (pressark --play): the list from its file, the player, and the stop
// hotkey of the settings, which are only read. Its messages go to the platform's dialogs,
// which at a console print them.

#include <optional>

#include "core/FailureReport.h"
#include "core/clicklist/ClickList.h"
#include "core/clicklist/ClickListDocument.h"
#include "core/commandline/CommandLine.h"
#include "core/hotkeys/HotkeyBindings.h"
#include "core/platform/Platform.h"
#include "core/playback/Player.h"
#include "core/playback/StopRequests.h"
#include "core/settings/Settings.h"
#include "core/view/View.h"

namespace pressark::commandline {

// The exit code of a run of --play that ended this way: 0 when it played as asked (its
// repeats, or its time limit), kExitStopped when a stop ended it first, kExitFailure when it
// could not go on (the desktop took the input away, the pointer could not be read).
int exitCodeOf(playback::RunEnd end);

class WindowlessRun {
  public:
    WindowlessRun(platform::Platform system, view::RunDisplay& display);

    // Reads the file and checks the options against it: the exit code when nothing may be
    // played (kExitInvalidList: the file is wrong; kExitUsage: --from is past its end;
    // kExitFailure: this system cannot click; kExitStopped: a stop came while the desktop
    // asked the user for the pointer).
    std::optional<int> prepare(const Options& options);
    // Plays what prepare read, with the stop hotkey bound; returns when the run has ended, and
    // how. A run that ends by its time limit has played as asked.
    playback::RunEnd play();
    // For tests: the run's spread draws from these seeds.
    playback::Player& player() { return player_; }
    // A stop from outside the run (a signal, a console's Ctrl+C), given through the event
    // loop, so it ends the run at its next pump and never between a press and its release.
    // Before the run, it plays nothing.
    void stop() {
        stops_.request();
        stopped_ = true;
    }

  private:
    platform::Platform system_;
    settings::Settings settings_;
    clicklist::ClickList list_;
    playback::StopRequests stops_;
    clicklist::ClickListDocument document_;
    playback::Player player_;
    FailureReport failures_;
    hotkeys::HotkeyBindings stopHotkey_;
    playback::PlaybackRequest request_;
    bool stopped_ = false;  // a run starts with no stop request: one made before it is kept here
};

}  // namespace pressark::commandline
