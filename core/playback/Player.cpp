#include "core/playback/Player.h"

#include <optional>

#include "core/clicklist/ClickEntries.h"
#include "core/playback/SliceSchedule.h"
#include "core/text/Text.h"

namespace pressark::playback {

using clicklist::Column;
using platform::MouseButton;

// One run's walk through the list.
class Player::Run {
  public:
    Run(Player& player, const PlaybackRequest& request)
        : p_(player), list_(player.list_), request_(request) {}

    void play() {
        const std::int32_t n = request_.repeats;
        if (request_.minimizeFirst) p_.display_.minimizeForRun();
        int s = request_.fromRow;
        if (s < 0 || s >= list_.count()) s = 0;
        if (n <= 0) return;
        schedule_.emplace(p_.platform_.clock);  // the schedule starts with the first entry
        for (std::int64_t r = 1; r <= n; ++r) {
            const int c = list_.count();  // rows added during this repeat wait for the next one
            if (s >= c) return;
            for (int i = s; i < c; ++i) {
                const Step step = playEntry(i, r, n);
                if (step == Step::EndRun) return;
                if (step == Step::EndRepeat) break;
            }
            s = 0;
        }
    }

  private:
    Step playEntry(int i, std::int64_t r, std::int32_t n) {
        if (mustEnd()) return Step::EndRun;
        // Rows deleted through the pumps: the rest of this repeat is gone, the next repeat
        // plays what is left.
        if (i >= list_.count()) return Step::EndRepeat;

        // The row and its fields are painted once the button is down.
        view::RepaintHold repaints(p_.display_, true);
        p_.display_.setProgressText(text::formatInt(r) + "/" + text::formatInt(n));
        list_.selectRow(i);
        schedule_->pump(p_.platform_.pump);
        // A stop request made in this pump still lets the entry play; a closed window does
        // not, and neither does a row that has gone meanwhile.
        if (p_.stops_.windowClosed()) return Step::EndRun;
        if (i >= list_.count()) return Step::EndRepeat;

        platform::MouseOutput& mouse = p_.platform_.mouse;
        const std::int32_t x = number(i, Column::X, 0);
        const std::int32_t y = number(i, Column::Y, 0);
        mouse.moveTo(x, y);

        const std::string type = list_.text(i, Column::Type);
        const MouseButton button =
            clicklist::isLeftClick(type) ? MouseButton::Left : MouseButton::Right;
        mouse.press(button, x, y);
        const std::int64_t pressed = p_.platform_.clock.monotonicMicros();
        repaints.end();
        schedule_->hold(10, pressed);
        mouse.release(button, x, y);
        if (clicklist::isDoubleClick(type)) {
            schedule_->hold(40);
            mouse.press(button, x, y);
            mouse.release(button, x, y);
        }

        const std::int32_t d = number(i, Column::Delay, 1000);
        for (std::int64_t waited = 0; waited < d; waited += SliceSchedule::kSliceMs) {
            schedule_->waitSlice();
            {
                // Even inside another run's held pump.
                view::RepaintHold paintsNow(p_.display_, false);
                schedule_->pump(p_.platform_.pump);
            }
            if (mustEnd()) return Step::EndRun;
        }
        return Step::Next;
    }

    // The stop check: true when the run must end. A stop shows and raises the window; a
    // closed window ends the run without coming back.
    bool mustEnd() {
        if (p_.stops_.windowClosed()) return true;
        if (!p_.stops_.requested()) return false;
        p_.display_.showAfterStop();
        return true;
    }

    std::int32_t number(int row, Column column, std::int32_t def) const {
        return text::parseIntDef(list_.text(row, column), def);
    }

    Player& p_;
    clicklist::ClickList& list_;
    const PlaybackRequest request_;
    std::optional<SliceSchedule> schedule_;
};

Player::Player(platform::Platform platform, clicklist::ClickList& list,
               view::RunDisplay& display, StopRequests& stops)
    : platform_(platform), list_(list), display_(display), stops_(stops) {}

void Player::play(const PlaybackRequest& request) {
    if (depth_ >= kMaxNestedRuns) return;
    // A run that cannot click says so rather than walking through the list doing nothing.
    if (const std::string why = platform_.mouse.unavailableReason(); !why.empty()) {
        platform_.dialogs.messageBox(why, platform::BoxKind::Error);
        return;
    }
    // Another program's run on the same pointer would interleave its clicks with these.
    if (const std::string why = platform_.mouse.beginRun(); !why.empty()) {
        platform_.dialogs.messageBox(why, platform::BoxKind::Error);
        return;
    }
    struct Depth {
        int& depth;
        platform::MouseOutput& mouse;
        Depth(int& d, platform::MouseOutput& m) : depth(d), mouse(m) { ++depth; }
        ~Depth() {
            --depth;
            mouse.endRun();
        }
    } depth(depth_, platform_.mouse);
    stops_.clear();
    Run(*this, request).play();
}

}  // namespace pressark::playback
