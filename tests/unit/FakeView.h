#pragma once
// A window for the core with no toolkit: it keeps what the core shows in plain members, and
// behaves as the real window does where the core relies on it (a hidden window that is shown
// again runs windowShown; a close asks the core).

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ClickEntries.h"
#include "TpressarkMain.h"
#include "View.h"

class FakeView : public view::View {
  public:
    // The core to ask on close and to tell of shows; set once it exists.
    TpressarkMain* core = nullptr;

    std::map<view::Field, std::string> fields{{view::Field::XCoord, "100"},
                                              {view::Field::YCoord, "100"},
                                              {view::Field::Delay, "1000"},
                                              {view::Field::Repeats, "1"}};
    int clickTypeIndex = 0;
    std::array<std::uint16_t, 3> hotkeys{};
    bool minimizeOnStart = false;
    std::string version;
    std::string progress = "0/0";
    std::map<view::Command, bool> enabled{{view::Command::Update, false},
                                          {view::Command::MoveUp, false},
                                          {view::Command::MoveDown, false},
                                          {view::Command::DeleteClick, false}};
    std::string captureCaption = "Start advanced capture";
    view::Colour captureColour{0, 0, 255};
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
    view::Point at{};

    // The window as the user sees it appear: a show that runs windowShown when it was hidden.
    void showNormal() {
        minimized = false;
        if (visible) return;
        visible = true;
        if (core) core->windowShown(true);
    }

    // The close button: true when the window closed.
    bool closeWindow() {
        close();
        return closed;
    }

    std::string fieldText(view::Field field) override { return fields[field]; }
    void setFieldText(view::Field field, const std::string& text) override { fields[field] = text; }
    std::string clickTypeText() override {
        return clickTypeIndex < 0 ? std::string() : clicklist::kClickTypes[clickTypeIndex];
    }
    void setClickTypeIndex(int index) override { clickTypeIndex = index; }
    std::uint16_t hotkeyValue(view::HotkeyField field) override {
        return hotkeys[static_cast<std::size_t>(field)];
    }
    void setHotkeyValue(view::HotkeyField field, std::uint16_t value) override {
        hotkeys[static_cast<std::size_t>(field)] = value;
    }
    bool minimizeOnStartChecked() override { return minimizeOnStart; }
    void setMinimizeOnStartChecked(bool checked) override {
        // As a check box does: the change reaches its handler.
        const bool changed = minimizeOnStart != checked;
        minimizeOnStart = checked;
        if (changed && core) core->guarded([&] { core->minimizeOnStartCheckBoxClick(); });
    }
    void setVersionText(const std::string& text) override { version = text; }
    void setProgressText(const std::string& text) override { progress = text; }
    void setCommandEnabled(view::Command command, bool on) override { enabled[command] = on; }
    void setCaptureButton(const std::string& caption, view::Colour colour) override {
        captureCaption = caption;
        captureColour = colour;
    }
    void showSelection(int row) override { shownSelection = row; }
    void followListEnd() override { ++listFollows; }
    void pauseListRedraw() override { ++redrawPauses; }
    void resumeListRedraw() override { --redrawPauses; }
    bool holdRepaints(bool held) override {
        if (repaintsHeld && !held && log) log->push_back("paint");
        return std::exchange(repaintsHeld, held);
    }
    bool isVisible() override { return visible; }
    void hide() override { visible = false; }
    void showAndRaise() override { showNormal(); }
    void minimizeApplication() override { minimized = true; }
    view::Point position() override { return at; }
    void moveTo(view::Point topLeft) override { at = topLeft; }
    void centre() override { centred = true; }
    void close() override {
        if (closed || !core || !core->closeRequested()) return;
        closed = true;
        visible = false;
    }
};
