#pragma once
// What the core takes from the system, one interface per capability. platform/<system>/
// implements them (x11, wayland, kde, portal, win32, with posix and qt for what the Linux
// backends share); platform/fake records them for tests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/HotkeyCombo.h"
#include "core/text/Text.h"

namespace pressark::platform {

enum class MouseButton { Left, Right, Middle };

// A place on the desktop in pixels counted from the primary display's top-left corner (0, 0);
// negative ones lie left of or above it, on other monitors.
struct PixelPoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// A monitor's rectangle in the same pixels.
struct PixelRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool contains(PixelPoint p) const;  // core/platform/Desktop.cpp
    bool operator==(const PixelRect&) const = default;
};

// Synthetic pointer input at pixel positions counted from the primary display's top-left
// corner, always on one of Screen::monitors() (the player keeps them there). Each backend
// converts them to what its system takes.
class MouseOutput {
  public:
    virtual ~MouseOutput() = default;
    virtual void moveTo(std::int32_t x, std::int32_t y) = 0;
    virtual void press(MouseButton button, std::int32_t x, std::int32_t y) = 0;
    virtual void release(MouseButton button, std::int32_t x, std::int32_t y) = 0;
    // Why synthetic input cannot be made on this system, in a sentence for the user; empty
    // when it can. Where the desktop asks the user first (a consent dialog), this waits for
    // the answer and takes messages meanwhile.
    virtual std::string unavailableReason() = 0;
    // From inside that wait (a stop came while the desktop asks): the question is withdrawn,
    // unavailableReason returns soon without granting anything, and the next call asks anew.
    virtual void withdrawQuestion() {}
    // Why the input a run started with has gone since (the desktop ended it), in a sentence
    // for the user; empty while it holds. A run ends at once when it is not empty.
    virtual std::string lostReason() { return {}; }
    // Where the pointer is at this moment; nothing where this system does not tell.
    virtual std::optional<PixelPoint> pointerPosition() = 0;
    // Why this system cannot tell where the pointer is, in a sentence for the user; empty
    // when it can.
    virtual std::string pointerUnreadableReason() = 0;
};

// One run plays on the display's pointer at a time, whichever program plays it (on Windows:
// in the session): another's clicks would interleave with its own. A run takes it once,
// before its first entry, and lets it go when it ends; a backend may get ready for a run
// there too (Windows holds its 1 ms timer for the run's length).
class RunLock {
  public:
    virtual ~RunLock() = default;
    // Empty when the run may play, otherwise why not, for the user. Each tryLock that gave empty
    // has its unlock.
    virtual std::string tryLock() = 0;
    virtual void unlock() = 0;
};

class Screen {
  public:
    virtual ~Screen() = default;
    // The primary display's size in physical pixels, as it is at the moment of the call.
    virtual int width() = 0;
    virtual int height() = 0;
    // Where the primary display's top-left corner lies on the desktop that windows are placed
    // on, where the system may put it elsewhere than 0, 0 (X11: any monitor can be the
    // primary one); nothing where it is always there or the system places windows itself.
    virtual std::optional<PixelPoint> corner() { return std::nullopt; }
    // The desktop's monitors, counted from the primary's top-left corner, the primary first,
    // as they are at the moment of the call. A system whose route tells only the primary
    // display gives that one alone.
    virtual std::vector<PixelRect> monitors() { return {PixelRect{0, 0, width(), height()}}; }
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual void sleep(int ms) = 0;
    // Milliseconds since the system started, modulo 2^32: the clock input events are
    // stamped with.
    virtual std::uint32_t tickCount() = 0;
    // The same monotonic clock in microseconds, and a sleep until a moment on it (returns at
    // once when that moment has passed): a schedule kept against deadlines does not drift.
    virtual std::int64_t monotonicMicros() = 0;
    virtual void sleepUntil(std::int64_t deadlineMicros) = 0;
};

class MessagePump {
  public:
    virtual ~MessagePump() = default;
    // Dispatches everything pending and returns.
    virtual void processMessages() = 0;

    // Where a pump can take milliseconds, a run pumps this long ahead of each press's time
    // and the press then waits for it (waitForMessage), so the pump's cost does not delay the
    // click. 0: the pumps run at the press's time and nothing waits after them.
    virtual std::int64_t pumpLeadMicros() { return 0; }

    // Sleeps until deadlineMicros on the monotonic clock, or until a message comes in: true
    // when one did (the caller pumps it and asks again). Called only when pumpLeadMicros is
    // above 0.
    virtual bool waitForMessage(std::int64_t deadlineMicros) {
        (void)deadlineMicros;
        return false;
    }
};

class Hotkeys {
  public:
    virtual ~Hotkeys() = default;
    // Binds a combination to id, system-wide, under a name the system may keep for it
    // (Windows keeps it as a global atom until unbind). False when the combination is taken,
    // also by this process; the id is then bound to nothing, but holds its name until unbind.
    virtual bool bind(int id, const std::string& name, HotkeyCombo combo) = 0;
    // Gives the id and its name back; an id not bound is ignored.
    virtual void unbind(int id) = 0;
    // Each press of a bound combination reaches the handler with its id, through the event
    // loop: wherever messages are being taken (the main loop, a run's pump, a modal box).
    virtual void setPressHandler(std::function<void(int id)> handler) = 0;
    // Why this system has no global hotkeys at all, and what to do instead, in a few
    // sentences for the user; empty when bindings can work.
    virtual std::string unavailableNotice() = 0;
};

// A left, right or middle button press somewhere on the desktop, as the input hook saw it.
struct RecordedPress {
    MouseButton button = MouseButton::Left;
    std::int32_t x = 0;  // pixels from the primary display's top-left corner, on any monitor
    std::int32_t y = 0;
    std::uint32_t time = 0;  // the event's own time stamp, on the tickCount() clock
};

using HookHandle = std::uintptr_t;  // 0 is the null handle

class InputHook {
  public:
    virtual ~InputHook() = default;
    // Starts recording system-wide button presses; 0 when refused. Presses reach onPress
    // through the event loop. When the recording is lost without our asking, onLost is
    // called, also through the event loop; the hook is gone by then.
    virtual HookHandle installInputHook(std::function<void(const RecordedPress&)> onPress,
                                        std::function<void()> onLost) = 0;
    // Ends the recording; every press recorded before the call still reaches onPress first.
    // The null handle, or one already gone, is ignored.
    virtual void removeInputHook(HookHandle hook) = 0;
    // Why no press of other programs can be seen on this system, and what works instead, for
    // the user; empty when a hook can be tried.
    virtual std::string refusalReason() = 0;
};

enum class BoxKind { Error, Warning };

// What a file dialog offers and where it starts.
struct FileChoice {
    std::string filter;      // "CSV Files (*.csv)"
    std::string defaultExt;  // "csv", added to a name typed without one
    std::string startName;   // the name last chosen, or empty
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Modal box with one OK button: error kind titled "Error", warning kind titled "Warning".
    virtual void messageBox(const std::string& text, BoxKind kind) = 0;
    // A failure that left an event handler: titled with the application title, error icon.
    virtual void failureReport(const std::string& title, const std::string& text) = 0;
    // The chosen name; nothing when cancelled.
    virtual std::optional<std::string> chooseFileToOpen(const FileChoice& choice) = 0;
    virtual std::optional<std::string> chooseFileToSave(const FileChoice& choice) = 0;
};

// Files the program reads and writes whole. Failures throw text::Failure with the program's
// message and the system's reason.
class Files {
  public:
    // The largest small file that readSmallFile reads.
    static constexpr std::size_t kSmallFileLimit = 1024 * 1024;
    // Another copy of the program that locks the same file waits while this lives.
    class UpdateLock {
      public:
        virtual ~UpdateLock() = default;
    };

    virtual ~Files() = default;
    // A whole file as lines (split by text::splitLines). Throws Failure("Cannot open file
    // "<path>". <reason>").
    virtual std::vector<std::string> loadLines(const std::string& path) = 0;
    // Standard input to its end, as loadLines reads a file (pressark --play -). Throws Failure
    // where it cannot be read, and where the system offers no way to.
    virtual std::vector<std::string> loadStandardInput() {
        throw text::Failure("Cannot read the list from standard input on this system.");
    }
    // A whole small file (the settings); nothing when there is no file at all. Throws Failure
    // when it exists but cannot be read.
    virtual std::optional<std::string> readSmallFile(const std::string& path) = 0;
    // Replaces the file atomically: a failed save leaves the old file whole. Throws
    // Failure("Cannot create file "<path>". <reason>") when the file cannot be created, and
    // Failure("Stream write error. <reason>") when writing fails part of the way. Removes the
    // temporary files that saves of the same file left when they were killed.
    virtual void replaceFile(const std::string& path, const std::string& bytes) = 0;
    // Locks the file against other copies of the program (a lock file beside it) for a read,
    // a change and the replace that follows, until the lock goes; nothing where no lock can
    // be made there (the save then says what stops it). Throws Failure when another copy
    // keeps it locked for seconds.
    virtual std::unique_ptr<UpdateLock> lockForUpdate(const std::string& path) = 0;
};

// Where this copy of the program keeps its settings, and which version it is.
class Installation {
  public:
    virtual ~Installation() = default;
    // Where the settings are read and written; its folder may not exist yet.
    virtual std::string settingsPath() = 0;
    // Makes the settings file's folder where it is missing, just before a save: a program that
    // only reads them (pressark --play) leaves the disk as it was.
    virtual void makeSettingsFolder() {}
    // The four-part version of the program file ("1.0.0.0").
    virtual std::string programVersion() = 0;
};

// Everything the core takes from the system.
struct Platform {
    MouseOutput& mouse;
    RunLock& runLock;
    Screen& screen;
    Clock& clock;
    MessagePump& pump;
    Hotkeys& hotkeys;
    InputHook& hook;
    Dialogs& dialogs;
    Files& files;
    Installation& installation;
};

}  // namespace pressark::platform
