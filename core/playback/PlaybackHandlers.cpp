// The playback run: plays the click list against the real pointer, inside the Start button's
// handler. It pumps messages before each click and after each 10 ms slice of a delay, so every
// other command, a stop request and even another run happen inside it. The window shows each
// played row while its button is held down, so that painting costs no time between clicks.

#include "ClickEntries.h"
#include "Coordinates.h"
#include "SliceSchedule.h"
#include "Text.h"
#include "TpressarkMain.h"

using namespace platform;
using playback::SliceSchedule;

// Runs deeper than this (a held-down start hotkey repeats) are not started.
static constexpr int kMaxNestedRuns = 8;

class PlaybackRun {
  public:
    explicit PlaybackRun(TpressarkMain& w) : w_(w), state_(w.state_), list_(w.clicksList) {}
    void run();

  private:
    enum class Step { Next, EndRepeat, EndRun };

    Step playEntry(int i, std::int64_t r, std::int32_t n, SliceSchedule& schedule);
    // The stop check: true when the run must end. A stop shows and raises the window; a
    // closed window ends the run without coming back.
    bool mustEnd();
    std::int32_t number(int row, int index, std::int32_t def) const {
        return parseIntDef(list_.text(row, index), def);
    }

    TpressarkMain& w_;
    TpressarkMain::State& state_;
    clicklist::ClickList& list_;
};

void PlaybackRun::run() {
    if (state_.playbackDepth >= kMaxNestedRuns) return;
    // A run that cannot click says so rather than walking through the list doing nothing.
    if (const std::string why = w_.platform_.mouse.unavailableReason(); !why.empty()) {
        w_.platform_.dialogs.messageBox(why, BoxKind::Error);
        return;
    }
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(state_.playbackDepth);

    state_.stopRequested = false;
    const std::int32_t n = parseIntDef(w_.view_.fieldText(view::Field::Repeats), 1);
    if (w_.view_.minimizeOnStartChecked()) w_.view_.minimizeApplication();
    int s = list_.selectedRow();
    if (s < 0 || s >= list_.count()) s = 0;
    if (n <= 0) return;

    SliceSchedule schedule(w_.platform_.clock);
    for (std::int64_t r = 1; r <= n; ++r) {
        const int c = list_.count();  // rows added during this repeat wait for the next one
        if (s >= c) return;
        for (int i = s; i < c; ++i) {
            const Step step = playEntry(i, r, n, schedule);
            if (step == Step::EndRun) return;
            if (step == Step::EndRepeat) break;
        }
        s = 0;
    }
}

PlaybackRun::Step PlaybackRun::playEntry(int i, std::int64_t r, std::int32_t n,
                                         SliceSchedule& schedule) {
    if (mustEnd()) return Step::EndRun;
    // Rows deleted through the pumps: the rest of this repeat is gone, the next repeat plays
    // what is left.
    if (i >= list_.count()) return Step::EndRepeat;

    // The row and its fields are painted once the button is down.
    view::RepaintHold repaints(w_.view_, true);
    w_.view_.setProgressText(formatInt(r) + "/" + formatInt(n));
    list_.selectRow(i);
    schedule.pump(w_.platform_.pump);
    // A stop request made in this pump still lets the entry play; a closed window does not,
    // and neither does a row that has gone meanwhile.
    if (state_.windowClosed) return Step::EndRun;
    if (i >= list_.count()) return Step::EndRepeat;

    Screen& screen = w_.platform_.screen;
    MouseOutput& mouse = w_.platform_.mouse;
    const std::int32_t ax = playback::absoluteCoordinate(number(i, 0, 0), screen.width());
    const std::int32_t ay = playback::absoluteCoordinate(number(i, 1, 0), screen.height());
    mouse.moveTo(ax, ay);

    const std::string type = list_.text(i, 2);
    const MouseButton button =
        clicklist::isLeftClick(type) ? MouseButton::Left : MouseButton::Right;
    mouse.press(button, ax, ay);
    const std::int64_t pressed = w_.platform_.clock.monotonicMicros();
    repaints.end();
    schedule.hold(10, pressed);
    mouse.release(button, ax, ay);
    if (clicklist::isDoubleClick(type)) {
        schedule.hold(40);
        mouse.press(button, ax, ay);
        mouse.release(button, ax, ay);
    }

    const std::int32_t d = number(i, 3, 1000);
    for (std::int64_t waited = 0; waited < d; waited += SliceSchedule::kSliceMs) {
        schedule.waitSlice();
        {
            view::RepaintHold paintsNow(w_.view_, false);  // even inside another run's held pump
            schedule.pump(w_.platform_.pump);
        }
        if (mustEnd()) return Step::EndRun;
    }
    return Step::Next;
}

bool PlaybackRun::mustEnd() {
    if (state_.windowClosed) return true;
    if (!state_.stopRequested) return false;
    w_.view_.showAndRaise();
    return true;
}

void TpressarkMain::requestStop() {
    state_.stopRequested = true;
    ++state_.stopPresses;
}

void TpressarkMain::startBtnClick() {
    PlaybackRun(*this).run();
}
