#include "win32/ClickListControl.h"

#include <algorithm>
#include <string>

#include "platform/win32/Wide.h"

namespace pressark::win32 {

using platform::win32::wide;
using view::ControlId;

ClickListControl::ClickListControl(const WindowControls& controls, Pressark& core)
    : controls_(controls), core_(core) {
    // The core holds the list's rows; the control shows them, so this comes before it fills.
    core_.clickList().addObserver(this);
}

ClickListControl::~ClickListControl() {
    core_.clickList().removeObserver(this);
}

void ClickListControl::notice(NMHDR* header, LRESULT& result) {
    if (header->idFrom != static_cast<UINT_PTR>(WindowControls::idOf(ControlId::ClickList))) return;
    const clicklist::ClickList& list = core_.clickList();
    if (header->code == LVN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        if (!(info->item.mask & LVIF_TEXT) || info->item.iItem >= list.count()) return;
        const std::wstring text =
            wide(std::string(list.cell(info->item.iItem, info->item.iSubItem)));
        const std::size_t n =
            std::min<std::size_t>(text.size(), static_cast<std::size_t>(info->item.cchTextMax) - 1);
        text.copy(info->item.pszText, n);
        info->item.pszText[n] = L'\0';
    } else if (header->code == NM_CUSTOMDRAW) {
        // The selected row keeps the focused highlight when the list loses the focus, as in
        // the Linux window; the system would grey it.
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
            result = CDRF_NOTIFYITEMDRAW;
        } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            const int row = static_cast<int>(draw->nmcd.dwItemSpec);
            if (row == list.selectedRow() && GetFocus() != header->hwndFrom) {
                draw->nmcd.uItemState &= ~CDIS_SELECTED;
                draw->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
                draw->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
            }
            result = CDRF_DODEFAULT;
        }
        return;
    } else if (header->code == LVN_KEYDOWN) {
        // The list moves from its focused row: the selected one, before the key is handled.
        if (focusOwed_ && shownRow_ >= 0 && shownRow_ < list.count()) {
            focusOwed_ = false;
            showingSelection_ = true;
            ListView_SetItemState(header->hwndFrom, shownRow_, LVIS_FOCUSED, LVIS_FOCUSED);
            showingSelection_ = false;
        }
    } else if (header->code == LVN_ITEMCHANGED) {
        if (showingSelection_) return;
        // The user's selection goes to the core, which tells every view of it. The notice
        // names the row: searching the control for the selected row walks the list.
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if (!(change->uChanged & LVIF_STATE)) return;
        int row = list.selectedRow();
        if (change->iItem < 0)
            row = ListView_GetNextItem(header->hwndFrom, -1, LVNI_SELECTED);
        else if (change->uNewState & LVIS_SELECTED)
            row = change->iItem;
        else if ((change->uOldState & LVIS_SELECTED) && change->iItem == row)
            row = -1;
        shownRow_ = row;
        if (row != list.selectedRow()) core_.guarded([&] { core_.clickList().selectRow(row); });
    }
    result = 0;
}

// --- the list's rows: the control asks for texts as it draws (LVS_OWNERDATA)

void ClickListControl::refreshCount() {
    ListView_SetItemCountEx(listView(), core_.clickList().count(),
                            LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    if (redrawPauses_ == 0) InvalidateRect(listView(), nullptr, FALSE);
}

void ClickListControl::rowsAppended(int, int) {
    refreshCount();
}

void ClickListControl::rowInserted(int) {
    refreshCount();  // the rows below it are drawn again with it
}

void ClickListControl::rowChanged(int row) {
    if (redrawPauses_ == 0) ListView_RedrawItems(listView(), row, row);
}

void ClickListControl::rowRemoved(int) {
    refreshCount();
}

void ClickListControl::allRemoved() {
    shownRow_ = -1;
    refreshCount();
}

void ClickListControl::showSelection(int row) {
    HWND list = listView();
    showingSelection_ = true;
    // Only the row shown so far is cleared: clearing "every row" (-1) walks the whole list in
    // the control, which a run does at every entry.
    if (shownRow_ >= 0 && shownRow_ != row && shownRow_ < core_.clickList().count())
        ListView_SetItemState(list, shownRow_, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // Selecting a row does not scroll the list to it. Wine's list view scrolls to the row that
    // takes the focus, and its scroll redraws the list at once (some 10 ms, at every entry of
    // a run beyond the visible rows): a row out of view is selected now and takes the focus
    // only when a key comes to the list, which is the only thing that uses it.
    const int top = ListView_GetTopIndex(list);
    focusOwed_ = row >= 0 && (row < top || row >= top + ListView_GetCountPerPage(list));
    if (row >= 0) {
        const UINT state = focusOwed_ ? LVIS_SELECTED : LVIS_SELECTED | LVIS_FOCUSED;
        ListView_SetItemState(list, row, state, state);
    }
    shownRow_ = row;
    showingSelection_ = false;
}

void ClickListControl::followListEnd() {
    HWND list = listView();
    RECT r{};
    if (ListView_GetItemRect(list, 0, &r, LVIR_BOUNDS)) ListView_Scroll(list, 0, r.bottom - r.top);
}

void ClickListControl::pauseListRedraw() {
    if (redrawPauses_++ == 0) SendMessageW(listView(), WM_SETREDRAW, FALSE, 0);
}

void ClickListControl::resumeListRedraw() {
    if (--redrawPauses_ > 0) return;
    HWND list = listView();
    ListView_SetItemCountEx(list, core_.clickList().count(), LVSICF_NOSCROLL);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

}  // namespace pressark::win32
