#pragma once
// What the core asks of the window that shows it, one interface per role. A front end (app/
// with Qt, win32/) implements them and runs the root's commands when the user acts; the click
// list's rows reach it through ClickList's notices.

#include <cstdint>
#include <optional>
#include <string>

#include "core/platform/HotkeyCombo.h"

namespace pressark::view {

// The edit fields whose texts the commands read and write; the last four hold the run
// settings that are kept with the list.
enum class Field { XCoord, YCoord, Delay, Repeats, DelaySpread, PositionSpread, Hold, TimeLimit };

// The check boxes of the entry and the run: an entry at the pointer instead of X and Y; a run
// until stopped instead of the repeat count.
enum class Check { AtPointer, UntilStopped };

// The entry commands whose buttons are enabled only with a suitable selection.
enum class EntryCommand { Update, MoveUp, MoveDown, Delete };

// The three hotkey fields.
enum class HotkeyField { Start, Stop, Capture };

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

struct Point {
    int x = 0, y = 0;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The fields an entry is typed into, the repeat count beside them, and the buttons that act
// on the selected entry.
class EntryForm {
  public:
    virtual ~EntryForm() = default;
    virtual std::string fieldText(Field field) = 0;
    virtual void setFieldText(Field field, const std::string& text) = 0;
    // The click type drop-down: its current text, and the entry shown (-1: none).
    virtual std::string clickTypeText() = 0;
    virtual void setClickTypeIndex(int index) = 0;
    virtual bool isChecked(Check check) = 0;
    virtual void setChecked(Check check, bool checked) = 0;
    virtual void setCommandEnabled(EntryCommand command, bool enabled) = 0;
};

// The list of entries on screen.
class ListDisplay {
  public:
    virtual ~ListDisplay() = default;
    // The list's selection changed (ClickList::selectedRow); the view follows it without
    // scrolling to the row.
    virtual void showSelection(int row) = 0;
    // A new or joined entry moves the list towards its end.
    virtual void followListEnd() = 0;
    // Bulk changes (a load) hold back the list's redrawing between these two calls.
    virtual void pauseListRedraw() = 0;
    virtual void resumeListRedraw() = 0;
};

// What a playback run shows.
class RunDisplay {
  public:
    virtual ~RunDisplay() = default;
    // "repeat/count", for example "2/5"; the repeat alone in a run until stopped.
    virtual void setProgressText(const std::string& text) = 0;
    // The player holds back the window's repainting through the pump before an entry's
    // presses and ends the hold once the button is down: the painting then takes its time out
    // of the 10 ms hold, not out of the time between two clicks. While repaints are held, what
    // changes on the window (the list's selection among it) is shown only when the hold ends,
    // and ending it paints at once; the fields' texts are there for commands at once. Returns
    // whether they were held before. A window that paints in no time may ignore it.
    virtual bool holdRepaints(bool held) = 0;
    // A run asked to minimise first: the whole application goes to the task bar, not into
    // the tray.
    virtual void minimizeForRun() = 0;
    // A stop request ended the run: the window comes back to the front.
    virtual void showAfterStop() = 0;
    // A run from the window plays (true) or has ended (false), so that what stands outside
    // the window (the tray) can show its progress and offer to stop it. Returns whether one
    // played before: a run started inside another leaves the outer one shown when it ends.
    // A display with nothing outside the window may ignore it.
    virtual bool showPlaying(bool playing) {
        (void)playing;
        return false;
    }
};

// The window itself.
class WindowFrame {
  public:
    virtual ~WindowFrame() = default;
    virtual bool isVisible() = 0;
    virtual void hide() = 0;
    // Shows the window in its normal state (also out of the tray) and brings it to the front.
    virtual void showAndRaise() = 0;
    virtual Point position() = 0;
    virtual void moveTo(Point topLeft) = 0;
    // A monitor's rectangle on the desktop in the pixels of position() and moveTo(), where the
    // window counts in other pixels than the screen does (a scaled desktop).
    virtual Rect inWindowPixels(Rect onDesktop) { return onDesktop; }
    // Centred on the primary screen.
    virtual void centre() = 0;
    // Closes the window as its close button does; Pressark::close decides.
    virtual void close() = 0;
};

// The button that starts and stops a capture.
class CaptureButton {
  public:
    virtual ~CaptureButton() = default;
    virtual void showCaptureButton(const std::string& caption, Colour colour) = 0;
};

// The settings the window shows: the hotkey fields, "Minimize on Start", the version.
class SettingsPanel {
  public:
    virtual ~SettingsPanel() = default;
    virtual platform::HotkeyCombo hotkeyValue(HotkeyField field) = 0;
    virtual void setHotkeyValue(HotkeyField field, platform::HotkeyCombo value) = 0;
    virtual bool minimizeOnStartChecked() = 0;
    virtual void setMinimizeOnStartChecked(bool checked) = 0;
    virtual void setVersionText(const std::string& text) = 0;
};

// The window's roles, as the root hands them to its parts.
struct Views {
    EntryForm& form;
    ListDisplay& list;
    RunDisplay& run;
    WindowFrame& frame;
    CaptureButton& capture;
    SettingsPanel& settings;
};

// Holds back the list's redrawing while it lives, however the change it covers ends.
class ListRedrawPause {
  public:
    explicit ListRedrawPause(ListDisplay& list) : list_(list) { list_.pauseListRedraw(); }
    ~ListRedrawPause() { list_.resumeListRedraw(); }
    ListRedrawPause(const ListRedrawPause&) = delete;
    ListRedrawPause& operator=(const ListRedrawPause&) = delete;

  private:
    ListDisplay& list_;
};

// Repaints held back (true) or not (false) while it lives, or until end(). When it ends, what
// was held is painted and the hold that was there before comes back, so a run started inside
// another run's held pump still paints its own entries and delays.
class RepaintHold {
  public:
    RepaintHold(RunDisplay& display, bool held)
        : display_(display), before_(display.holdRepaints(held)) {}
    ~RepaintHold() { end(); }
    void end() {
        if (ended_) return;
        ended_ = true;
        display_.holdRepaints(false);
        if (before_) display_.holdRepaints(true);
    }
    RepaintHold(const RepaintHold&) = delete;
    RepaintHold& operator=(const RepaintHold&) = delete;

  private:
    RunDisplay& display_;
    const bool before_;
    bool ended_ = false;
};

}  // namespace pressark::view
