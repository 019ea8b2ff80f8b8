#include "win32/HeldView.h"

#include <utility>

#include "core/clicklist/ClickEntries.h"

namespace pressark::win32 {

HeldView::HeldView(view::EntryForm& form, view::ListDisplay& list, const clicklist::ClickList& rows,
                   WindowControls& controls, platform::win32::Win32Platform& system,
                   std::function<void(const std::string&)> progressShown)
    : form_(form),
      list_(list),
      rows_(rows),
      controls_(controls),
      system_(system),
      progressShown_(std::move(progressShown)) {}

bool HeldView::holdRepaints(bool held) {
    const bool before = held_;
    held_ = held;
    system_.holdPaints(held);
    if (!held && before) showHeldSoon();
    return before;
}

void HeldView::setProgressText(const std::string& text) {
    if (held_) {
        waiting_.progress = text;
        return;
    }
    controls_.setProgressText(text);
    progressShown_(text);
}

// A fast run changes the entry 80 times a second, and under Wine each frame painted costs the
// run time between its clicks: what was held is shown at most once per 25 ms, at the end of
// a later entry's hold (while its button is down, where painting costs the schedule nothing),
// the latest state winning. A timer shows the last one once the run has ended.
void HeldView::showHeldSoon() {
    if (system_.monotonicMicros() - lastFrameMicros_ >= kFrameMicros) {
        showHeldNow();
        return;
    }
    if (!frameTimerSet_)
        frameTimerSet_ = SetTimer(controls_.window(), kFrameTimer, kLastFrameMs, nullptr) != 0;
}

void HeldView::frameTimerFired() {
    // A hold begun meanwhile shows the latest state itself when it ends.
    if (!held_) showHeldNow();
}

void HeldView::showHeldNow() {
    if (frameTimerSet_) KillTimer(controls_.window(), kFrameTimer);
    frameTimerSet_ = false;
    lastFrameMicros_ = system_.monotonicMicros();
    showHeld();
    RedrawWindow(controls_.window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void HeldView::showHeld() {
    Waiting shown = std::move(waiting_);
    waiting_ = {};
    if (shown.progress) {
        controls_.setProgressText(*shown.progress);
        progressShown_(*shown.progress);
    }
    for (std::size_t c = 0; c < shown.enabled.size(); ++c)
        if (shown.enabled[c])
            form_.setCommandEnabled(static_cast<view::EntryCommand>(c), *shown.enabled[c]);
    for (std::size_t f = 0; f < shown.fields.size(); ++f)
        if (shown.fields[f]) form_.setFieldText(static_cast<view::Field>(f), *shown.fields[f]);
    for (std::size_t c = 0; c < shown.checks.size(); ++c)
        if (shown.checks[c]) form_.setChecked(static_cast<view::Check>(c), *shown.checks[c]);
    if (shown.clickType) form_.setClickTypeIndex(*shown.clickType);
    if (shown.selection) list_.showSelection(rows_.selectedRow());
}

// --- the entry form

std::string HeldView::fieldText(view::Field field) {
    if (const auto& waiting = waiting_.fields[static_cast<std::size_t>(field)]) return *waiting;
    return form_.fieldText(field);
}

void HeldView::setFieldText(view::Field field, const std::string& text) {
    if (held_) {
        waiting_.fields[static_cast<std::size_t>(field)] = text;
        return;
    }
    form_.setFieldText(field, text);
}

std::string HeldView::clickTypeText() {
    if (const std::optional<int> waiting = waiting_.clickType) {
        const bool shown =
            *waiting >= 0 && *waiting < static_cast<int>(clicklist::kClickTypes.size());
        return shown ? clicklist::kClickTypes[static_cast<std::size_t>(*waiting)] : "";
    }
    return form_.clickTypeText();
}

void HeldView::setClickTypeIndex(int index) {
    if (held_) {
        waiting_.clickType = index;
        return;
    }
    form_.setClickTypeIndex(index);
}

bool HeldView::isChecked(view::Check check) {
    if (const auto& waiting = waiting_.checks[static_cast<std::size_t>(check)]) return *waiting;
    return form_.isChecked(check);
}

void HeldView::setChecked(view::Check check, bool checked) {
    if (held_) {
        waiting_.checks[static_cast<std::size_t>(check)] = checked;
        return;
    }
    form_.setChecked(check, checked);
}

void HeldView::setCommandEnabled(view::EntryCommand command, bool enabled) {
    if (held_) {
        waiting_.enabled[static_cast<std::size_t>(command)] = enabled;
        return;
    }
    form_.setCommandEnabled(command, enabled);
}

// --- the list

void HeldView::showSelection(int row) {
    if (held_) {
        waiting_.selection = true;  // the core's selection of the moment is shown at the end
        return;
    }
    list_.showSelection(row);
}

}  // namespace pressark::win32
