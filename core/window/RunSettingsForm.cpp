#include "core/window/RunSettingsForm.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/text/Text.h"

namespace pressark::window {

using clicklist::parseNonNegative;
using clicklist::RunSettings;
using view::Field;

std::int32_t readRepeats(view::EntryForm& form) {
    return text::parseIntDef(form.fieldText(Field::Repeats), 1);
}

void showRepeats(view::EntryForm& form, std::int32_t repeats) {
    form.setFieldText(Field::Repeats, text::formatInt(repeats));
}

RunSettings readRunSettings(view::EntryForm& form) {
    RunSettings s;
    s.untilStopped = form.isChecked(view::Check::UntilStopped);
    // What is no whole number of 0 or more counts as the default, as a repeat count that is no
    // number counts as 1.
    s.delaySpreadMs = parseNonNegative(form.fieldText(Field::DelaySpread)).value_or(0);
    s.positionSpreadPx = parseNonNegative(form.fieldText(Field::PositionSpread)).value_or(0);
    s.holdMs = parseNonNegative(form.fieldText(Field::Hold)).value_or(clicklist::kDefaultHoldMs);
    const std::string limit = text::trim(form.fieldText(Field::TimeLimit));
    if (const auto minutes = text::tryParseInt(limit)) {
        if (*minutes > 0)
            s.timeLimitSeconds =
                std::min<std::int64_t>(*minutes * 60LL, clicklist::kMaxDurationSeconds);
    } else {
        s.timeLimitSeconds = clicklist::parseDuration(limit).value_or(0);
    }
    return s;
}

void showRunSettings(view::EntryForm& form, const RunSettings& s) {
    form.setChecked(view::Check::UntilStopped, s.untilStopped);
    form.setFieldText(Field::DelaySpread, text::formatInt(s.delaySpreadMs));
    form.setFieldText(Field::PositionSpread, text::formatInt(s.positionSpreadPx));
    form.setFieldText(Field::Hold, text::formatInt(s.holdMs));
    std::string limit;
    if (s.timeLimitSeconds > 0)
        limit = s.timeLimitSeconds % 60 == 0 ? text::formatInt(s.timeLimitSeconds / 60)
                                             : clicklist::formatDuration(s.timeLimitSeconds);
    form.setFieldText(Field::TimeLimit, limit);
}

}  // namespace pressark::window
