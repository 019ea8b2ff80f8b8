#include "core/clicklist/RunSettings.h"

#include <algorithm>

#include "core/text/Text.h"

namespace pressark::clicklist {

std::optional<std::int32_t> parseNonNegative(std::string_view text) {
    const auto n = text::tryParseInt(text);
    if (!n || *n < 0) return std::nullopt;
    return n;
}

DurationReading readDuration(std::string_view text, char defaultUnit) {
    const DurationReading none{0, DurationFault::NotADuration};
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return text.substr(from, i - from);
    };
    const std::string_view whole = digits();
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digits();
        if (fraction.empty()) return none;
    }
    if (whole.empty()) return none;
    char unitName = defaultUnit;
    if (i < text.size()) unitName = text[i++];
    if (i != text.size()) return none;
    std::int64_t unit = 0;
    switch (unitName) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        default:
            return none;
    }
    // Counted up to just past the limit, so that no number of digits overflows.
    std::int64_t units = 0;
    for (char c : whole) units = std::min(units * 10 + (c - '0'), kMaxDurationSeconds / unit + 1);
    std::int64_t seconds = units * unit;
    // The fraction of the unit, without its trailing zeros: beyond four digits it can come to
    // whole seconds of no unit up to an hour.
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (fraction.size() > 4) return {0, DurationFault::NotWholeSeconds};
    std::int64_t part = 0, scale = 1;
    for (char c : fraction) {
        part = part * 10 + (c - '0');
        scale *= 10;
    }
    if (part * unit % scale != 0) return {0, DurationFault::NotWholeSeconds};
    seconds += part * unit / scale;
    if (seconds > kMaxDurationSeconds) return {0, DurationFault::TooLong};
    if (seconds == 0) return none;
    return {seconds, DurationFault::None};
}

std::optional<std::int64_t> parseDuration(std::string_view text) {
    const DurationReading read = readDuration(text);
    if (read.fault != DurationFault::None) return std::nullopt;
    return read.seconds;
}

std::string formatDuration(std::int64_t seconds) {
    // The larger unit is tried first, since whole hours are whole minutes too. 0 would come out as
    // "0h"; the callers here pass only more than 0.
    if (seconds % 3600 == 0) return text::formatInt(seconds / 3600) + "h";
    if (seconds % 60 == 0) return text::formatInt(seconds / 60) + "m";
    return text::formatInt(seconds) + "s";
}

bool applySettingLine(RunSettings& settings, std::string_view label, std::string_view value) {
    if (label == kUntilStoppedLabel) {
        if (value != kYes) return false;
        settings.untilStopped = true;
        return true;
    }
    if (label == kTimeLimitLabel) {
        const auto seconds = parseDuration(value);
        if (!seconds) return false;
        settings.timeLimitSeconds = *seconds;
        return true;
    }
    std::int32_t* target = label == kDelaySpreadLabel      ? &settings.delaySpreadMs
                           : label == kPositionSpreadLabel ? &settings.positionSpreadPx
                           : label == kHoldLabel           ? &settings.holdMs
                                                           : nullptr;
    const auto n = parseNonNegative(value);
    if (!target || !n) return false;
    *target = *n;
    return true;
}

std::vector<std::pair<std::string, std::string>> settingLines(const RunSettings& s) {
    // Comparing with a default-made struct keeps this in step when a default changes.
    const RunSettings d;
    std::vector<std::pair<std::string, std::string>> out;
    if (s.untilStopped) out.emplace_back(kUntilStoppedLabel, kYes);
    if (s.delaySpreadMs != d.delaySpreadMs)
        out.emplace_back(kDelaySpreadLabel, text::formatInt(s.delaySpreadMs));
    if (s.positionSpreadPx != d.positionSpreadPx)
        out.emplace_back(kPositionSpreadLabel, text::formatInt(s.positionSpreadPx));
    if (s.holdMs != d.holdMs) out.emplace_back(kHoldLabel, text::formatInt(s.holdMs));
    if (s.timeLimitSeconds > 0)
        out.emplace_back(kTimeLimitLabel, formatDuration(s.timeLimitSeconds));
    return out;
}

}  // namespace pressark::clicklist
