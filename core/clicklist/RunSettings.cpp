/*
 * Converts the run settings between the struct, the label and value lines of the click list file,
 * and the texts of the form's controls. applySettingLine and settingLines are the two directions
 * for the file, readRunSettings and showRunSettings those for the form; both pairs share the
 * duration functions. The file side refuses a value it cannot take, while the form side falls back
 * to a default.
 */
#include "core/clicklist/RunSettings.h"

#include <algorithm>

#include "core/text/Text.h"

namespace pressark::clicklist {

namespace {

// Counted in years of 366 days, which makes 316224000 seconds.
constexpr std::int64_t kMaxDurationSeconds = 10LL * 366 * 24 * 3600;

// A whole number of 0 or more, by the list's own integer rule.
std::optional<std::int32_t> nonNegative(std::string_view text) {
    const auto n = text::tryParseInt(text);
    if (!n || *n < 0) return std::nullopt;
    return n;
}

}  // namespace

std::optional<std::int64_t> parseDuration(std::string_view text) {
    // At least one digit and the unit; this also makes back() valid.
    if (text.size() < 2) return std::nullopt;
    std::int64_t unit = 0;
    switch (text.back()) {
        case 's': unit = 1; break;
        case 'm': unit = 60; break;
        case 'h': unit = 3600; break;
        default: return std::nullopt;
    }
    std::int64_t n = 0;
    for (char c : text.substr(0, text.size() - 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        // Tested after each digit, so n cannot overflow however long the text is. With "h" the
        // largest number taken is 87840.
        if (n * unit > kMaxDurationSeconds) return std::nullopt;
    }
    // Zero is refused because timeLimitSeconds uses 0 for no limit.
    if (n == 0) return std::nullopt;
    return n * unit;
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
        // There is no value for off: a file says that by leaving the line out.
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
    // The three whole-number settings share one parse. An unknown label leaves target null and is
    // refused below, before anything is written.
    std::int32_t* target = label == kDelaySpreadLabel      ? &settings.delaySpreadMs
                           : label == kPositionSpreadLabel ? &settings.positionSpreadPx
                           : label == kHoldLabel           ? &settings.holdMs
                                                           : nullptr;
    const auto n = nonNegative(value);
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

RunSettings readRunSettings(view::EntryForm& form) {
    RunSettings s;
    s.untilStopped = form.isChecked(view::Check::UntilStopped);
    // What is no whole number of 0 or more counts as the default, as a repeat count that is no
    // number counts as 1.
    s.delaySpreadMs = nonNegative(form.fieldText(view::Field::DelaySpread)).value_or(0);
    s.positionSpreadPx = nonNegative(form.fieldText(view::Field::PositionSpread)).value_or(0);
    s.holdMs = nonNegative(form.fieldText(view::Field::Hold)).value_or(kDefaultHoldMs);
    const std::string limit = text::trim(form.fieldText(view::Field::TimeLimit));
    // A bare number means minutes here, whereas the file demands a unit: "90" gives 5400 seconds,
    // "90s" gives 90.
    if (const auto minutes = text::tryParseInt(limit)) {
        // 0 or less leaves the limit off. The product is taken in 64 bits, as 60 times a large
        // 32-bit number would overflow, and a number beyond the maximum is cut to it, not refused.
        if (*minutes > 0)
            s.timeLimitSeconds = std::min<std::int64_t>(*minutes * 60LL, kMaxDurationSeconds);
    } else {
        // An empty or unreadable text means no limit.
        s.timeLimitSeconds = parseDuration(limit).value_or(0);
    }
    return s;
}

void showRunSettings(view::EntryForm& form, const RunSettings& s) {
    form.setChecked(view::Check::UntilStopped, s.untilStopped);
    form.setFieldText(view::Field::DelaySpread, text::formatInt(s.delaySpreadMs));
    form.setFieldText(view::Field::PositionSpread, text::formatInt(s.positionSpreadPx));
    form.setFieldText(view::Field::Hold, text::formatInt(s.holdMs));
    std::string limit;
    // The inverse of readRunSettings: 5400 shows as "90", which is read back as minutes, and 90 as
    // "90s". No limit empties the field.
    if (s.timeLimitSeconds > 0)
        limit = s.timeLimitSeconds % 60 == 0 ? text::formatInt(s.timeLimitSeconds / 60)
                                             : formatDuration(s.timeLimitSeconds);
    form.setFieldText(view::Field::TimeLimit, limit);
}

}  // namespace pressark::clicklist
