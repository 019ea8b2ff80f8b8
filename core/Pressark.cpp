#include "core/Pressark.h"

#include <string>

#include "core/text/Text.h"
#include "core/view/Layout.h"
#include "core/window/RunSettingsForm.h"

namespace pressark {

using view::HotkeyField;

Pressark::Pressark(platform::Platform platform, view::Views views)
    : platform_(platform),
      views_(views),
      failures_(platform.dialogs, view::kApplicationTitle),
      settings_(platform.installation.settingsPath(), platform.files),
      editor_(list_, platform.dialogs),
      document_(list_, platform.files, platform.dialogs),
      listWindow_(list_, editor_, document_, views.form, views.list, platform.dialogs, failures_),
      player_(platform, list_, views.run, stops_),
      recorder_(platform, list_, views.list, views.frame, views.capture, failures_),
      hotkeys_(platform.hotkeys, platform.dialogs, failures_,
               [this](hotkeys::HotkeyAction action) { onHotkey(action); }) {
    // The window's hint keeps saying it; the box comes at the first start only.
    hotkeys_.rememberNotice([this] { return settings_.noticeShown("HotkeysUnavailable"); },
                            [this] { settings_.rememberNotice("HotkeysUnavailable"); });
}

Pressark::~Pressark() = default;

void Pressark::start() {
    stops_.clear();
    views_.settings.setVersionText("Version " + platform_.installation.programVersion());
    restoreWindowPosition();
    hotkeys_.unbindAll();
    views_.settings.setHotkeyValue(HotkeyField::Start, settings_.startHotkey);
    views_.settings.setHotkeyValue(HotkeyField::Stop, settings_.stopHotkey);
    views_.settings.setHotkeyValue(HotkeyField::Capture, settings_.captureHotkey);
    hotkeys_.bind(hotkeyFields());
}

void Pressark::restoreWindowPosition() {
    const int x = settings_.startX;
    const int y = settings_.startY;
    // Only where the stored corner is on the primary screen; centred otherwise. The window's
    // place counts from the desktop's corner, which need not be the primary screen's.
    std::optional<view::Rect> area = views_.frame.primaryArea();
    if (!area) {
        const platform::PixelPoint at = platform_.screen.corner().value_or(platform::PixelPoint{});
        area = view::Rect{at.x, at.y, platform_.screen.width(), platform_.screen.height()};
    }
    if (x >= area->x && y >= area->y && x - area->x < area->width && y - area->y < area->height)
        views_.frame.moveTo({x, y});
    else
        views_.frame.centre();
}

void Pressark::windowShown(bool programmatic) {
    stops_.setWindowClosed(false);  // runs may play again
    if (programmatic)
        guarded([&] { views_.settings.setMinimizeOnStartChecked(settings_.minimizeOnStart); });
}

bool Pressark::close() {
    guarded([&] {
        const view::Point at = views_.frame.position();
        settings_.startX = at.x;
        settings_.startY = at.y;
        std::string failure;
        try {
            platform_.installation.makeSettingsFolder();
            settings_.save();
        } catch (const std::exception& e) {
            failure = e.what();  // reported once the hotkeys and the hook are given back
        }
        hotkeys_.unbindAll();
        recorder_.releaseHook();
        if (!failure.empty()) throw text::Failure(failure);
    });
    // Settings that were not kept are reported; a window that could not be closed because of
    // them would be worse.
    stops_.setWindowClosed(true);
    return true;
}

hotkeys::HotkeyCombos Pressark::hotkeyFields() const {
    return {views_.settings.hotkeyValue(HotkeyField::Start),
            views_.settings.hotkeyValue(HotkeyField::Stop),
            views_.settings.hotkeyValue(HotkeyField::Capture)};
}

void Pressark::applyHotkeys() {
    hotkeys_.unbindAll();
    hotkeys_.bind(hotkeyFields());
    // Stored whether or not they were bound: a refused one is tried again at the next start.
    const hotkeys::HotkeyCombos combos = hotkeyFields();
    settings_.startHotkey = combos.start;
    settings_.stopHotkey = combos.stop;
    settings_.captureHotkey = combos.capture;
}

void Pressark::startPlayback() {
    playback::PlaybackRequest request;
    request.repeats = window::readRepeats(views_.form);
    request.fromRow = list_.selectedRow();
    request.minimizeFirst = views_.settings.minimizeOnStartChecked();
    request.settings = window::readRunSettings(views_.form);
    player_.play(request);
}

// The bindings guard a press already.
void Pressark::onHotkey(hotkeys::HotkeyAction action) {
    switch (action) {
        case hotkeys::HotkeyAction::Start:
            return execute(Command::StartPlayback);  // returns when the run has ended
        case hotkeys::HotkeyAction::Stop:
            return execute(Command::StopPlayback);
        case hotkeys::HotkeyAction::Capture:
            return execute(Command::ToggleCapture);
    }
}

void Pressark::run(Command command) {
    guarded([&] { execute(command); });
}

// Closing the window or a stop request made during a load ends it, as they end a run.
std::function<bool()> Pressark::loadInterrupted() const {
    return [this, stopsBefore = stops_.count()] {
        return stops_.windowClosed() || stops_.count() != stopsBefore;
    };
}

void Pressark::openFile(const std::string& path) {
    guarded([&] { listWindow_.loadFile(path, loadInterrupted()); });
}

void Pressark::execute(Command command) {
    switch (command) {
        case Command::AddEntry:
            return listWindow_.add();
        case Command::UpdateEntry:
            return listWindow_.update();
        case Command::DeleteEntry:
            return listWindow_.deleteSelected();
        case Command::MoveEntryUp:
            return editor_.moveUp();
        case Command::MoveEntryDown:
            return editor_.moveDown();
        case Command::ClearList:
            return editor_.clear();
        case Command::LoadList:
            return listWindow_.load(loadInterrupted());
        case Command::SaveList:
            return listWindow_.save();
        case Command::StartPlayback:
            return startPlayback();
        case Command::StopPlayback:
            return stops_.request();
        case Command::ToggleCapture:
            return recorder_.toggle(views_.settings.minimizeOnStartChecked());
        case Command::ApplyHotkeys:
            return applyHotkeys();
        case Command::MinimizeOnStartChanged:
            settings_.minimizeOnStart = views_.settings.minimizeOnStartChecked();
            return;
        case Command::RestoreWindow:
            return views_.frame.showAndRaise();
        case Command::Exit:
            // The close handling decides; an accepted close ends the program.
            return views_.frame.close();
    }
}

}  // namespace pressark
