#include "core/playback/Player.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <random>

#include "core/clicklist/ClickEntries.h"
#include "core/platform/Desktop.h"
#include "core/playback/SliceSchedule.h"
#include "core/playback/Spread.h"
#include "core/text/Text.h"

namespace pressark::playback {

namespace {

constexpr const char* kPointerUnreadable =
    "This system does not tell where the pointer is, so entries at the pointer cannot be "
    "played.";

}  // namespace

bool hasEntriesAtPointer(const clicklist::ClickList& list) {
    for (int row = 0; row < list.count(); ++row)
        if (clicklist::atPointer(list.entry(row))) return true;
    return false;
}

std::string unplayableReason(platform::MouseOutput& mouse, const clicklist::ClickList& list,
                             StopRequests& stops) {
    // A run does not play part of a list it cannot play whole, and says so before the desktop
    // asks the user for the pointer only to refuse the run after.
    if (std::string why = mouse.pointerUnreadableReason();
        !why.empty() && hasEntriesAtPointer(list))
        return why;
    // A run that cannot click says so rather than walking through the list doing nothing.
    struct Question {
        StopRequests& stops;
        std::function<void()> before;
        Question(StopRequests& s, platform::MouseOutput& mouse)
            : stops(s), before(s.setDuringQuestion([&mouse] { mouse.withdrawQuestion(); })) {}
        ~Question() { stops.setDuringQuestion(std::move(before)); }
    } question(stops, mouse);
    return mouse.unavailableReason();
}

// One run's walk through the list.
class Player::Run {
  public:
    Run(Player& player, const PlaybackRequest& request, std::uint64_t seed)
        : p_(player), list_(player.list_), request_(request), random_(seed) {}

    RunEnd play() {
        const clicklist::RunSettings& settings = request_.settings;
        const std::int32_t n = request_.repeats;
        if (request_.minimizeFirst) p_.display_.minimizeForRun();
        int s = request_.fromRow;
        if (s < 0 || s >= list_.count()) s = 0;
        if (n <= 0 && !settings.untilStopped) return RunEnd::Played;
        // The schedule starts with the first entry.
        schedule_.emplace(p_.platform_.clock, p_.platform_.pump.pumpLeadMicros());
        if (settings.timeLimitSeconds > 0)
            deadline_ = p_.platform_.clock.monotonicMicros() + settings.timeLimitSeconds * 1000000;
        for (std::int64_t r = 1; settings.untilStopped || r <= n; ++r) {
            const int c = list_.count();  // rows added during this repeat wait for the next one
            if (s >= c) return RunEnd::Played;
            for (int i = s; i < c; ++i) {
                const Step step = playEntry(i, r, n);
                if (step == Step::EndRun) return end_;
                if (step == Step::EndRepeat) break;
            }
            s = 0;
        }
        return RunEnd::Played;
    }

  private:
    Step playEntry(int i, std::int64_t r, std::int32_t n) {
        if (mustEnd()) return Step::EndRun;
        // Rows deleted through the pumps: the rest of this repeat is gone, the next repeat
        // plays what is left.
        if (i >= list_.count()) return Step::EndRepeat;

        const clicklist::RunSettings& settings = request_.settings;
        // The row and its fields are painted once the button is down.
        view::RepaintHold repaints(p_.display_, true);
        p_.display_.setProgressText(settings.untilStopped
                                        ? text::formatInt(r)
                                        : text::formatInt(r) + "/" + text::formatInt(n));
        list_.selectRow(i);
        schedule_->pump(p_.platform_.pump);
        // A stop request made in this pump still lets the entry's button go down (a hold longer
        // than a slice then ends at its first pump); a closed window does not, and neither does
        // a row that has gone meanwhile.
        if (p_.stops_.windowClosed()) return endRun(RunEnd::Closed);
        if (i >= list_.count()) return Step::EndRepeat;
        platform::MouseOutput& mouse = p_.platform_.mouse;
        clicklist::ClickEntry entry = list_.entry(i);
        const std::optional<Place> place = position(entry);
        if (!place) {
            // The platform stopped telling (an entry at the pointer added during the run).
            p_.platform_.dialogs.messageBox(kPointerUnreadable, platform::BoxKind::Error);
            return endRun(RunEnd::NotStarted);
        }
        const std::int32_t x = place->at.x, y = place->at.y;
        mouse.moveTo(x, y);
        placed_ = place;
        if (lost()) return endRun(RunEnd::Lost);
        // Where pumps are slow they ran ahead of the press's time, and so did the move (a
        // pointer's move is the slowest event to send under Wine; the press carries the
        // position too). The press waits for its time, still answering a stop.
        while (!schedule_->waitForPress(p_.platform_.pump)) {
            schedule_->pump(p_.platform_.pump);
            if (mustEnd()) return Step::EndRun;
            if (i >= list_.count()) return Step::EndRepeat;
            entry = list_.entry(i);  // the button and the delay as the row has them now
        }

        const platform::MouseButton button = entry.button;
        std::optional<RunEnd> ended;
        {
            // The hold's pumps answer a stop at once, the button coming up before anything else
            // happens; they start no other run while it is down.
            ButtonDown down(p_.buttonDown_);
            platform::Clock& clock = p_.platform_.clock;
            const auto pumpAndCheck = [this, &ended] {
                pumpPainting();
                ended = endNow();
                return ended.has_value();
            };
            mouse.press(button, x, y);
            const std::int64_t pressed = clock.monotonicMicros();
            if (!started_) schedule_->startAt(pressed);
            started_ = true;
            repaints.end();
            schedule_->hold(settings.holdMs, pressed, pumpAndCheck);
            mouse.release(button, x, y);
            if (!ended && entry.clicks == clicklist::Clicks::Double &&
                schedule_->hold(40, clock.monotonicMicros(), pumpAndCheck)) {
                mouse.press(button, x, y);
                mouse.release(button, x, y);
            }
        }
        // Told, and the window shown, once the button is up.
        if (ended) return endRun(*ended);

        const std::int32_t d = entry.delayMs;
        if (settings.delaySpreadMs > 0) {
            // The drawn delay is waited to the millisecond: whole slices, then what is left.
            const std::int64_t drawn = drawWithin(random_, d, settings.delaySpreadMs, 0,
                                                  std::numeric_limits<std::int32_t>::max());
            for (std::int64_t left = drawn; left > 0; left -= SliceSchedule::kSliceMs) {
                if (waitAndPump(
                        static_cast<int>(std::min<std::int64_t>(left, SliceSchedule::kSliceMs))))
                    return Step::EndRun;
            }
            return Step::Next;
        }
        for (std::int64_t waited = 0; waited < d; waited += SliceSchedule::kSliceMs)
            if (waitAndPump(SliceSchedule::kSliceMs)) return Step::EndRun;
        return Step::Next;
    }

    // Where an entry clicks, and the place its spread was drawn around.
    struct Place {
        platform::PixelPoint at, around;
    };

    // The entry's place: its X and Y, or the pointer's place now, then the spread, and the
    // nearest point on a monitor where that lies on none. Nothing when the pointer's place
    // cannot be read.
    std::optional<Place> position(const clicklist::ClickEntry& entry) {
        platform::PixelPoint around;
        if (const auto* pixel = std::get_if<platform::PixelPoint>(&entry.position)) {
            around = *pixel;
        } else {
            const auto pointer = p_.platform_.mouse.pointerPosition();
            if (!pointer) return std::nullopt;
            // A pointer still where this run put it stands at one of the run's own draws, not
            // at a place of the user's: the spread is drawn around what that draw was drawn
            // around, so a list at the pointer does not walk away. Anywhere else, the pointer
            // is where the user put it.
            around = placed_ && *pointer == placed_->at ? placed_->around : *pointer;
        }
        // The desktop as it is now: a monitor may have come or gone since the last entry.
        const std::vector<platform::PixelRect> monitors = p_.platform_.screen.monitors();
        const platform::PixelPoint drawn =
            drawOnDesktop(random_, around, request_.settings.positionSpreadPx, monitors);
        return Place{platform::nearestOnDesktop(monitors, drawn), around};
    }

    // One slice of a delay and its pump; true when the run must end.
    bool waitAndPump(int ms) {
        schedule_->waitSlice(ms);
        pumpPainting();
        return mustEnd();
    }

    // A pump after a slice, which paints the window even inside another run's held pump.
    void pumpPainting() {
        view::RepaintHold paintsNow(p_.display_, false);
        schedule_->pump(p_.platform_.pump);
    }

    Step endRun(RunEnd end) {
        // A stop shows and raises the window; lost input says why, once.
        if (end == RunEnd::Stopped) p_.display_.showAfterStop();
        if (end == RunEnd::Lost)
            p_.platform_.dialogs.messageBox(p_.platform_.mouse.lostReason(),
                                            platform::BoxKind::Error);
        end_ = end;
        return Step::EndRun;
    }

    // The stop check: how the run must end now, if it must. A closed window ends it without
    // coming back, and so does the time limit.
    std::optional<RunEnd> endNow() {
        if (p_.stops_.windowClosed()) return RunEnd::Closed;
        if (!p_.platform_.mouse.lostReason().empty()) return RunEnd::Lost;
        if (p_.stops_.requested()) return RunEnd::Stopped;
        if (deadline_ && p_.platform_.clock.monotonicMicros() >= *deadline_)
            return RunEnd::TimeLimit;
        return std::nullopt;
    }

    // The stop check with its consequences: true when the run must end.
    bool mustEnd() {
        const std::optional<RunEnd> end = endNow();
        if (end) endRun(*end);
        return end.has_value();
    }

    // The desktop took the input away: the run cannot go on (endRun says why).
    bool lost() { return !p_.platform_.mouse.lostReason().empty(); }

    // Marks the button down from its press to its last release.
    struct ButtonDown {
        bool& down;
        explicit ButtonDown(bool& d) : down(d) { down = true; }
        ~ButtonDown() { down = false; }
    };

    Player& p_;
    clicklist::ClickList& list_;
    const PlaybackRequest request_;
    std::optional<SliceSchedule> schedule_;
    SpreadRandom random_;
    std::optional<std::int64_t> deadline_;  // the time limit on the monotonic clock
    bool started_ = false;                  // the first press is made
    std::optional<Place> placed_;           // where the run last put the pointer
    RunEnd end_ = RunEnd::Played;
};

Player::Player(platform::Platform platform, clicklist::ClickList& list, view::RunDisplay& display,
               StopRequests& stops)
    : platform_(platform), list_(list), display_(display), stops_(stops), seeds_([] {
          std::random_device device;
          return (static_cast<std::uint64_t>(device()) << 32) ^ device();
      }) {}

RunEnd Player::play(const PlaybackRequest& request) {
    if (depth_ >= kMaxNestedRuns || buttonDown_) return RunEnd::NotStarted;
    // The desktop may ask the user for the pointer here, taking messages meanwhile: a stop or
    // a close made then ends the run before it starts, whatever the answer.
    const int stopsBefore = stops_.count();
    const std::string why = unplayableReason(platform_.mouse, list_, stops_);
    if (stops_.windowClosed()) return RunEnd::Closed;
    if (stops_.count() != stopsBefore) {
        display_.showAfterStop();
        return RunEnd::Stopped;
    }
    if (!why.empty()) {
        platform_.dialogs.messageBox(why, platform::BoxKind::Error);
        return RunEnd::NotStarted;
    }
    // One run on the display's pointer at a time; a nested run is part of the one that holds
    // it.
    if (depth_ == 0) {
        if (const std::string refused = platform_.runLock.tryLock(); !refused.empty()) {
            platform_.dialogs.messageBox(refused, platform::BoxKind::Error);
            return RunEnd::NotStarted;
        }
    }
    struct Depth {
        int& depth;
        platform::RunLock& lock;
        Depth(int& d, platform::RunLock& l) : depth(d), lock(l) { ++depth; }
        ~Depth() {
            if (--depth == 0) lock.unlock();
        }
    } depth(depth_, platform_.runLock);
    stops_.clear();
    return Run(*this, request, seeds_()).play();
}

}  // namespace pressark::playback
