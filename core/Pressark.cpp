#include "core/Pressark.h"

#include <string>

#include "core/text/Text.h"
#include "core/view/Layout.h"
#include "core/window/RunSettingsForm.h"

namespace pressark {

using view::HotkeyField;

Pressark::Pressark(platform::Platform platform, hotkeys::OtherCopies* others)
    : platform_(platform),
      failures_(platform.dialogs, view::kApplicationTitle),
      settings_(platform.installation.settingsPath(), platform.files),
      history_(list_),
      editor_(list_, history_, platform.dialogs),
      document_(list_, platform.files, platform.dialogs),
      hotkeys_(platform.hotkeys, platform.dialogs, failures_,
               [this](hotkeys::HotkeyAction action) { onHotkey(action); }) {
    hotkeys_.shareStopWith(others);
    // The window's hint keeps saying it; the box comes at the first start only. The first
    // start of a fresh install has no settings folder yet; a note that cannot be kept is
    // reported.
    hotkeys_.rememberNotice([this] { return settings_.noticeShown("HotkeysUnavailable"); },
                            [this] {
                                failures_.guarded([this] {
                                    platform_.installation.makeSettingsFolder();
                                    settings_.rememberNotice("HotkeysUnavailable");
                                });
                            });
}

Pressark::~Pressark() = default;

Pressark::Window::Window(Pressark& program, view::Views views)
    : views(views),
      list(program.list_, program.editor_, program.history_, program.document_, views.form,
           views.list, program.platform_.dialogs, program.failures_),
      player(program.platform_, program.list_, views.run, program.stops_),
      recorder(program.platform_, program.list_, program.history_, views.list, views.frame,
               views.capture, program.failures_) {}

Pressark::Attachment Pressark::attach(view::Views views) {
    window_ = std::make_unique<Window>(*this, views);
    stops_.clear();
    views.settings.setVersionText("Version " + platform_.installation.programVersion());
    restoreWindowPosition();
    hotkeys_.unbindAll();
    views.settings.setHotkeyValue(HotkeyField::Start, settings_.startHotkey);
    views.settings.setHotkeyValue(HotkeyField::Stop, settings_.stopHotkey);
    views.settings.setHotkeyValue(HotkeyField::Capture, settings_.captureHotkey);
    hotkeys_.bind(hotkeyFields());
    return Attachment(*this);
}

void Pressark::detach() {
    // Nothing may call into a window that is going: its hotkeys and the hook go first.
    hotkeys_.unbindAll();
    // A load's step gives the window's fields back: it goes with the window.
    history_.clear();
    window_.reset();
}

void Pressark::restoreWindowPosition() {
    const int x = settings_.startX;
    const int y = settings_.startY;
    // Only where the stored corner is on a monitor that is still there; centred on the primary
    // one otherwise. The window's place counts from the desktop's corner, which need not be
    // the primary monitor's.
    view::WindowFrame& frame = window_->views.frame;
    const platform::PixelPoint at = platform_.screen.corner().value_or(platform::PixelPoint{});
    for (const platform::PixelRect& m : platform_.screen.monitors()) {
        const view::Rect area = frame.inWindowPixels({at.x + m.x, at.y + m.y, m.width, m.height});
        if (x >= area.x && y >= area.y && x - area.x < area.width && y - area.y < area.height) {
            frame.moveTo({x, y});
            return;
        }
    }
    frame.centre();
}

void Pressark::windowShown(bool programmatic) {
    stops_.setWindowClosed(false);  // runs may play again
    if (programmatic && window_)
        guarded(
            [&] { window_->views.settings.setMinimizeOnStartChecked(settings_.minimizeOnStart); });
}

void Pressark::close() {
    if (!window_) return;
    guarded([&] {
        const view::Point at = window_->views.frame.position();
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
        window_->recorder.releaseHook();
        if (!failure.empty()) throw text::Failure(failure);
    });
    // Settings that were not kept are reported; a window that could not be closed because of
    // them would be worse.
    stops_.setWindowClosed(true);
}

hotkeys::HotkeyCombos Pressark::hotkeyFields() const {
    view::SettingsPanel& panel = window_->views.settings;
    return {panel.hotkeyValue(HotkeyField::Start), panel.hotkeyValue(HotkeyField::Stop),
            panel.hotkeyValue(HotkeyField::Capture)};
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
    const view::Views& views = window_->views;
    const auto settings = window::readRunSettings(views.form, platform_.dialogs);
    if (!settings) return;  // its box said which field
    playback::PlaybackRequest request;
    request.repeats = window::readRepeats(views.form);
    request.fromRow = list_.selectedRow();
    request.minimizeFirst = views.settings.minimizeOnStartChecked();
    request.settings = *settings;
    // However the run ends, an exception included.
    struct Playing {
        view::RunDisplay& display;
        const bool before;
        explicit Playing(view::RunDisplay& d) : display(d), before(d.showPlaying(true)) {}
        ~Playing() { display.showPlaying(before); }
    } playing(views.run);
    window_->player.play(request);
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
    if (!window_) return;
    guarded([&] { window_->list.loadFile(path, loadInterrupted()); });
}

void Pressark::execute(Command command) {
    // Before a window is attached, only a stop request means anything.
    if (!window_) {
        if (command == Command::StopPlayback) stops_.request();
        return;
    }
    const view::Views& views = window_->views;
    window::ListWindow& list = window_->list;
    capture::Recorder& recorder = window_->recorder;
    switch (command) {
        case Command::AddEntry:
            return list.add();
        case Command::UpdateEntry:
            return list.update();
        case Command::DeleteEntry:
            return list.deleteSelected();
        case Command::DuplicateEntry:
            return editor_.duplicateSelected();
        case Command::MoveEntryUp:
            return editor_.moveUp();
        case Command::MoveEntryDown:
            return editor_.moveDown();
        case Command::ClearList:
            return editor_.clear();
        case Command::Undo:
            return list.undo();
        case Command::Redo:
            return list.redo();
        case Command::LoadList:
            return list.load(loadInterrupted());
        case Command::SaveList:
            return list.save();
        case Command::StartPlayback:
            return startPlayback();
        case Command::StopPlayback:
            return stops_.request();
        case Command::ToggleCapture:
            return recorder.toggle(views.settings.minimizeOnStartChecked());
        case Command::ApplyHotkeys:
            return applyHotkeys();
        case Command::MinimizeOnStartChanged:
            settings_.minimizeOnStart = views.settings.minimizeOnStartChecked();
            return;
        case Command::RestoreWindow:
            return views.frame.showAndRaise();
        case Command::Exit:
            // The close handling decides; an accepted close ends the program.
            return views.frame.close();
    }
}

}  // namespace pressark
