#include "core/clicklist/RunSettings.h"

#include "core/text/Text.h"

namespace pressark::clicklist {

std::optional<std::int32_t> parseNonNegative(std::string_view text) {
    const auto n = text::tryParseInt(text);
    if (!n || *n < 0) return std::nullopt;
    return n;
}

std::optional<std::int64_t> parseDuration(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    std::int64_t unit = 0;
    switch (text.back()) {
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
            return std::nullopt;
    }
    std::int64_t n = 0;
    for (char c : text.substr(0, text.size() - 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        if (n * unit > kMaxDurationSeconds) return std::nullopt;
    }
    if (n == 0) return std::nullopt;
    return n * unit;
}

std::string formatDuration(std::int64_t seconds) {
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
