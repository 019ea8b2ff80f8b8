#pragma once
// A window for the core with no toolkit: it plays all six of the window's roles, keeps what
// the core shows in plain members, and behaves as the real window does where the core relies
// on it (a hidden window that is shown again tells windowShown; a close asks the core).

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Pressark.h"
#include "core/clicklist/ClickEntries.h"
#include "core/view/View.h"

class FakeView : public pressark::view::EntryForm,
                 public pressark::view::ListDisplay,
                 public pressark::view::RunDisplay,
                 public pressark::view::WindowFrame,
                 public pressark::view::CaptureButton,
                 public pressark::view::SettingsPanel {
  public:
    using Field = pressark::view::Field;
    using EntryCommand = pressark::view::EntryCommand;
    using HotkeyField = pressark::view::HotkeyField;

    // The program to ask on close and to tell of shows; set once it exists.
    pressark::Pressark* app = nullptr;

    pressark::view::Views views() { return {*this, *this, *this, *this, *this, *this}; }

    std::map<Field, std::string> fields{{Field::XCoord, "100"},
                                        {Field::YCoord, "100"},
                                        {Field::Delay, "1000"},
                                        {Field::Repeats, "1"},
                                        {Field::DelaySpread, "0"},
                                        {Field::PositionSpread, "0"},
                                        {Field::Hold, "10"},
                                        {Field::TimeLimit, ""}};
    std::map<pressark::view::Check, bool> checks{{pressark::view::Check::AtPointer, false},
                                                 {pressark::view::Check::UntilStopped, false}};
    int clickTypeIndex = 0;
    std::array<std::uint16_t, 3> hotkeys{};  // the words, as the settings file keeps them
    bool minimizeOnStart = false;
    std::string version;
    std::string progress = "0/0";
    std::map<EntryCommand, bool> enabled{{EntryCommand::Update, false},
                                         {EntryCommand::MoveUp, false},
                                         {EntryCommand::MoveDown, false},
                                         {EntryCommand::Delete, false}};
    std::string captureCaption = "Start advanced capture";
    pressark::view::Colour captureColour{0, 0, 255};
    int shownSelection = -1;
    int listFollows = 0;   // how often the list was moved towards its end
    int redrawPauses = 0;  // pauses still open
    bool visible = false;
    bool minimized = false;
    bool closed = false;
    bool centred = false;
    bool repaintsHeld = false;
    // Where the ends of repaint holds are noted ("paint"), when set.
    std::vector<std::string>* log = nullptr;
    pressark::view::Point at{};

    // The window as the user sees it appear: a show that tells windowShown when it was hidden.
    void showNormal() {
        minimized = false;
        if (visible) return;
        visible = true;
        if (app) app->windowShown(true);
    }

    // The close button.
    void closeWindow() { close(); }

    // EntryForm
    std::string fieldText(Field field) override { return fields[field]; }
    void setFieldText(Field field, const std::string& text) override { fields[field] = text; }
    std::string clickTypeText() override {
        return clickTypeIndex < 0 ? std::string()
                                  : pressark::clicklist::kClickTypes[clickTypeIndex];
    }
    void setClickTypeIndex(int index) override { clickTypeIndex = index; }
    bool isChecked(pressark::view::Check check) override { return checks[check]; }
    void setChecked(pressark::view::Check check, bool on) override { checks[check] = on; }
    void setCommandEnabled(EntryCommand command, bool on) override { enabled[command] = on; }

    // ListDisplay
    void showSelection(int row) override { shownSelection = row; }
    void followListEnd() override { ++listFollows; }
    void pauseListRedraw() override { ++redrawPauses; }
    void resumeListRedraw() override { --redrawPauses; }

    // RunDisplay
    void setProgressText(const std::string& text) override { progress = text; }
    bool holdRepaints(bool held) override {
        if (repaintsHeld && !held && log) log->push_back("paint");
        return std::exchange(repaintsHeld, held);
    }
    void minimizeForRun() override { minimized = true; }
    void showAfterStop() override { showAndRaise(); }

    // WindowFrame
    bool isVisible() override { return visible; }
    void hide() override { visible = false; }
    void showAndRaise() override { showNormal(); }
    pressark::view::Point position() override { return at; }
    void moveTo(pressark::view::Point topLeft) override { at = topLeft; }
    void centre() override { centred = true; }
    void close() override {
        if (closed || !app) return;
        app->close();
        closed = true;
        visible = false;
    }

    // CaptureButton
    void showCaptureButton(const std::string& caption, pressark::view::Colour colour) override {
        captureCaption = caption;
        captureColour = colour;
    }

    // SettingsPanel
    pressark::platform::HotkeyCombo hotkeyValue(HotkeyField field) override {
        return hotkeys[static_cast<std::size_t>(field)];
    }
    void setHotkeyValue(HotkeyField field, pressark::platform::HotkeyCombo value) override {
        hotkeys[static_cast<std::size_t>(field)] = value.word;
    }
    bool minimizeOnStartChecked() override { return minimizeOnStart; }
    void setMinimizeOnStartChecked(bool checked) override {
        // As a check box does: the change reaches its command.
        const bool changed = minimizeOnStart != checked;
        minimizeOnStart = checked;
        if (changed && app) app->run(pressark::Command::MinimizeOnStartChanged);
    }
    void setVersionText(const std::string& text) override { version = text; }
};
