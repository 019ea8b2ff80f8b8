#include "core/commandline/WindowlessRun.h"

#include "core/text/Text.h"
#include "core/view/Layout.h"

namespace pressark::commandline {

WindowlessRun::WindowlessRun(platform::Platform system, view::RunDisplay& display)
    : system_(system),
      settings_(system.installation.settingsPath(), system.files),
      document_(list_, system.files, system.dialogs),
      player_(system, list_, display, stops_),
      failures_(system.dialogs, view::kApplicationTitle),
      stopHotkey_(system.hotkeys, system.dialogs, failures_, [this](hotkeys::HotkeyAction action) {
          if (action == hotkeys::HotkeyAction::Stop) stops_.request();
      }) {}

int exitCodeOf(playback::RunEnd end) {
    switch (end) {
        case playback::RunEnd::Played:
        case playback::RunEnd::TimeLimit:
            return 0;
        case playback::RunEnd::Stopped:
        case playback::RunEnd::Closed:
            return kExitStopped;
        case playback::RunEnd::NotStarted:
        case playback::RunEnd::Lost:
            break;
    }
    return kExitFailure;
}

std::optional<int> WindowlessRun::prepare(const Options& options) {
    const clicklist::ClickListDocument::ForPlay loaded =
        document_.loadForPlay(options.playFile.value_or(""));
    if (!loaded.whole) return kExitInvalidList;
    request_ = {};
    request_.repeats = options.repeats.value_or(loaded.repeatCount.value_or(1));
    // The file's run settings, where the command line gives none of its own.
    clicklist::RunSettings& settings = request_.settings;
    settings = loaded.settings;
    if (options.repeats) settings.untilStopped = false;
    if (options.untilStopped) settings.untilStopped = true;
    settings.delaySpreadMs = options.delaySpreadMs.value_or(settings.delaySpreadMs);
    settings.positionSpreadPx = options.positionSpreadPx.value_or(settings.positionSpreadPx);
    settings.holdMs = options.holdMs.value_or(settings.holdMs);
    settings.timeLimitSeconds = options.timeLimitSeconds.value_or(settings.timeLimitSeconds);
    if (options.from) {
        if (*options.from > list_.count()) {
            const int rows = list_.count();
            system_.dialogs.messageBox("--from " + text::formatInt(*options.from) +
                                           ": the list has " + text::formatInt(rows) +
                                           (rows == 1 ? " row." : " rows."),
                                       platform::BoxKind::Error);
            return kExitUsage;
        }
        request_.fromRow = *options.from - 1;
    }
    // A run that could click nothing is a failure, not a run that played. One stopped while
    // the desktop asked for the pointer plays nothing and ends as stopped.
    const int stopsBefore = stops_.count();
    const std::string why = playback::unplayableReason(system_.mouse, list_, stops_);
    if (stops_.count() != stopsBefore) return kExitStopped;
    if (!why.empty()) {
        system_.dialogs.messageBox(why, platform::BoxKind::Error);
        return kExitFailure;
    }
    return std::nullopt;
}

playback::RunEnd WindowlessRun::play() {
    if (stopped_) return playback::RunEnd::Stopped;
    // Start and capture are left empty, so the stop hotkey alone is bound, and only while the run
    // lasts.
    stopHotkey_.bind({{}, settings_.stopHotkey, {}});
    const playback::RunEnd end = player_.play(request_);
    stopHotkey_.unbindAll();
    return end;
}

}  // namespace pressark::commandline
