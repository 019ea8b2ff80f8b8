#pragma once
// The click list on screen: a list view with no rows of its own (LVS_OWNERDATA), which asks the
// core's list for each cell as it draws and follows the list's notices, shows the core's
// selection and gives the user's to the core.

#include <windows.h>

#include <commctrl.h>

#include "core/Pressark.h"
#include "core/view/View.h"
#include "win32/WindowControls.h"

namespace pressark::win32 {

class ClickListControl : public view::ListDisplay, private clicklist::ClickListObserver {
  public:
    // The control is the one controls make (WindowControls::build); core's list is shown.
    ClickListControl(const WindowControls& controls, Pressark& core);
    ~ClickListControl() override;
    ClickListControl(const ClickListControl&) = delete;
    ClickListControl& operator=(const ClickListControl&) = delete;

    // A WM_NOTIFY of the window: the list's asks for texts, its drawing and its selection;
    // others' are left alone.
    void notice(NMHDR* header, LRESULT& result);

    // view::ListDisplay
    void showSelection(int row) override;
    void followListEnd() override;
    void pauseListRedraw() override;
    void resumeListRedraw() override;

  private:
    HWND listView() const { return controls_.control(view::ControlId::ClickList); }
    // ClickListObserver: the control shows the core's rows without a copy of its own.
    void rowsAppended(int first, int count) override;
    void rowInserted(int row) override;
    void rowChanged(int row) override;
    void rowRemoved(int row) override;
    void allRemoved() override;
    void refreshCount();

    const WindowControls& controls_;
    Pressark& core_;
    bool showingSelection_ = false;
    int shownRow_ = -1;       // the row the control shows selected
    bool focusOwed_ = false;  // shownRow_ is selected but has not taken the focus (showSelection)
    int redrawPauses_ = 0;
};

}  // namespace pressark::win32
