#pragma once
// The entry as a run shows it, with its repaints held. While held (the run's pump before a
// click), the pump leaves the paint requests in the queue, and what the core shows of the
// entry (its row, its fields, the progress) waits here: a control takes a change in no time in
// Qt, but here each costs a round of messages, and Wine's controls talk to its server besides.
// Ending the hold hands the changes to the controls and paints at once, while the button is
// down. A modal box opened meanwhile runs a loop of its own, where the window paints as ever.
// Outside a hold, everything reaches the controls at once.

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/clicklist/ClickList.h"
#include "core/view/View.h"
#include "platform/win32/Win32Platform.h"
#include "win32/WindowControls.h"

namespace pressark::win32 {

class HeldView : public view::EntryForm, public view::ListDisplay {
  public:
    // form and list show at once; rows: the list whose selection list shows; progressShown:
    // told each progress text as the label takes it, so that what else shows the progress (the
    // tray's tooltip, a round of messages with Explorer) costs the run no more than the label.
    HeldView(view::EntryForm& form, view::ListDisplay& list, const clicklist::ClickList& rows,
             WindowControls& controls, platform::win32::Win32Platform& system,
             std::function<void(const std::string&)> progressShown);
    HeldView(const HeldView&) = delete;
    HeldView& operator=(const HeldView&) = delete;

    // view::RunDisplay's, for the window.
    bool holdRepaints(bool held);
    void setProgressText(const std::string& text);
    // The window's timer of this id went off (WM_TIMER).
    static constexpr UINT_PTR kFrameTimer = 1;
    void frameTimerFired();

    // view::EntryForm: the fields read what waits here first.
    std::string fieldText(view::Field field) override;
    void setFieldText(view::Field field, const std::string& text) override;
    std::string clickTypeText() override;
    void setClickTypeIndex(int index) override;
    bool isChecked(view::Check check) override;
    void setChecked(view::Check check, bool checked) override;
    void setCommandEnabled(view::EntryCommand command, bool enabled) override;
    // view::ListDisplay
    void showSelection(int row) override;
    void followListEnd() override { list_.followListEnd(); }
    void pauseListRedraw() override { list_.pauseListRedraw(); }
    void resumeListRedraw() override { list_.resumeListRedraw(); }

  private:
    void showHeldSoon();
    void showHeldNow();
    void showHeld();

    view::EntryForm& form_;
    view::ListDisplay& list_;
    const clicklist::ClickList& rows_;
    WindowControls& controls_;
    platform::win32::Win32Platform& system_;
    std::function<void(const std::string&)> progressShown_;
    bool held_ = false;
    static constexpr std::int64_t kFrameMicros = 25'000;
    static constexpr UINT kLastFrameMs = 200;  // the run's last entry, shown after it ended
    // On the performance counter: Windows' tick count moves in 15.6 ms steps.
    std::int64_t lastFrameMicros_ = 0;
    bool frameTimerSet_ = false;
    struct Waiting {
        bool selection = false;
        std::array<std::optional<std::string>, 8> fields;  // by view::Field
        std::array<std::optional<bool>, 2> checks;         // by view::Check
        std::optional<int> clickType;
        std::array<std::optional<bool>, 4> enabled;  // by view::EntryCommand
        std::optional<std::string> progress;
    } waiting_;
};

}  // namespace pressark::win32
