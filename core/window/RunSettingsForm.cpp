#include "core/window/RunSettingsForm.h"

#include <string>

#include "core/text/Text.h"
#include "core/view/Layout.h"

namespace pressark::window {

using clicklist::DurationFault;
using clicklist::RunSettings;
using view::ControlId;
using view::Field;

namespace {

// A field as its caption names it, quoted, without the colon.
std::string fieldName(ControlId caption) {
    std::string name = view::control(caption).caption;
    if (!name.empty() && name.back() == ':') name.pop_back();
    return "\"" + name + "\"";
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// What the time limit field makes, or why it holds none.
std::optional<std::int64_t> timeLimit(const std::string& text, std::string& refusal) {
    if (text.empty()) return 0;
    const clicklist::DurationReading read = clicklist::readDuration(text, 'm');
    const std::string name = fieldName(ControlId::TimeLimitCaption);
    switch (read.fault) {
        case DurationFault::None:
            return read.seconds;
        case DurationFault::TooLong:
            refusal = name + " takes at most 10 years (" +
                      text::formatInt(clicklist::kMaxDurationSeconds / 60) + " minutes), not " +
                      quoted(text) + ".";
            break;
        case DurationFault::NotWholeSeconds:
            refusal = name + " takes whole seconds, not " + quoted(text) + ".";
            break;
        case DurationFault::NotADuration:
            refusal = name +
                      " takes a number of minutes (5, or 0.5 for 30 seconds) or a duration such "
                      "as 90s, 5m or 1h, and is left empty for no limit; " +
                      quoted(text) + " is neither.";
            break;
    }
    return std::nullopt;
}

}  // namespace

std::int32_t readRepeats(view::EntryForm& form) {
    return text::parseIntDef(form.fieldText(Field::Repeats), 1);
}

void showRepeats(view::EntryForm& form, std::int32_t repeats) {
    form.setFieldText(Field::Repeats, text::formatInt(repeats));
}

std::optional<RunSettings> readRunSettings(view::EntryForm& form, platform::Dialogs& dialogs) {
    RunSettings s;
    s.untilStopped = form.isChecked(view::Check::UntilStopped);
    std::string refusal;
    for (const auto& [field, caption, unit, value] :
         {std::tuple{Field::DelaySpread, ControlId::DelaySpreadCaption, "milliseconds",
                     &s.delaySpreadMs},
          std::tuple{Field::PositionSpread, ControlId::PositionSpreadCaption, "pixels",
                     &s.positionSpreadPx},
          std::tuple{Field::Hold, ControlId::HoldCaption, "milliseconds", &s.holdMs}}) {
        const std::string text = form.fieldText(field);
        if (const auto n = clicklist::parseNonNegative(text)) {
            *value = *n;
            continue;
        }
        refusal = fieldName(caption) + " takes a whole number of " + unit +
                  " from 0 to 2147483647, not " + quoted(text) + ".";
        break;
    }
    if (refusal.empty())
        if (const auto seconds = timeLimit(form.fieldText(Field::TimeLimit), refusal))
            s.timeLimitSeconds = *seconds;
    if (refusal.empty()) return s;
    dialogs.messageBox(refusal, platform::BoxKind::Error);
    return std::nullopt;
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
