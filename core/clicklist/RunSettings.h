#pragma once
// The settings of a run that are kept with its click list, so that a list plays the same on
// another machine: until stopped, the random spread of delays and positions, the hold time and
// the time limit. The file holds each in a line of its own, written only when it differs from
// the default, so a list that uses none of them keeps the bytes it always had.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pressark::clicklist {

// How long a button stays down when a list says nothing else.
inline constexpr std::int32_t kDefaultHoldMs = 10;

struct RunSettings {
    bool untilStopped = false;          // repeats until a stop, whatever the repeat count
    std::int32_t delaySpreadMs = 0;     // each delay drawn within ± this, never below 0
    std::int32_t positionSpreadPx = 0;  // each X and Y drawn within ± this, on the screen
    std::int32_t holdMs = kDefaultHoldMs;
    std::int64_t timeLimitSeconds = 0;  // 0: no limit
    bool operator==(const RunSettings&) const = default;
};

// The labels of the file's run setting lines ("Hold time;25"). A reader that does not know
// them takes such a line for an entry and reports it as invalid.
inline constexpr const char* kUntilStoppedLabel = "Until stopped";
inline constexpr const char* kDelaySpreadLabel = "Delay spread";
inline constexpr const char* kPositionSpreadLabel = "Position spread";
inline constexpr const char* kHoldLabel = "Hold time";
inline constexpr const char* kTimeLimitLabel = "Stop after";
inline constexpr const char* kYes = "yes";

// The longest time limit: 10 years.
inline constexpr std::int64_t kMaxDurationSeconds = 10LL * 366 * 24 * 3600;

// The one rule for the values of the spreads and the hold, in the file, on the command line
// and in the window: the list's integer rule (blanks may lead, nothing may follow), 0 or more.
std::optional<std::int32_t> parseNonNegative(std::string_view text);

// Why a duration's text is none.
enum class DurationFault {
    None,
    NotADuration,     // no number with a unit, or 0
    NotWholeSeconds,  // "0.5s", "0.001m"
    TooLong,          // beyond kMaxDurationSeconds
};
struct DurationReading {
    std::int64_t seconds = 0;
    DurationFault fault = DurationFault::None;
};
// A duration as the file, the command line and the window take it: a number of seconds,
// minutes or hours, "90s", "5m", "1h", whose number may have a decimal fraction ("0.5m",
// "1.5h") as long as it comes to whole seconds; more than 0 and at most 10 years. Blanks may
// lead, nothing may follow, as in a number. A number with no unit is in defaultUnit ('m' in
// the window, which counts in minutes); with none given it is no duration.
DurationReading readDuration(std::string_view text, char defaultUnit = 0);
// Its seconds; nothing when the text is no duration.
std::optional<std::int64_t> parseDuration(std::string_view text);
// The largest unit that holds it exactly: 5400 is "90m", 90 is "90s", 7200 is "2h".
std::string formatDuration(std::int64_t seconds);

// Applies one run setting line's value to settings; false when the label is no setting's or
// the value is not one it takes (parseNonNegative's; "yes"; a duration).
bool applySettingLine(RunSettings& settings, std::string_view label, std::string_view value);
// Label and value of each setting that differs from its default, in the order above.
std::vector<std::pair<std::string, std::string>> settingLines(const RunSettings& settings);

}  // namespace pressark::clicklist
