#include "win32/MainWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "core/clicklist/ClickEntries.h"
#include "core/view/Layout.h"
#include "platform/win32/Wide.h"
#include "win32/HotkeyWord.h"

namespace pressark::win32 {

using platform::win32::narrow;
using platform::win32::wide;
using view::ControlId;
using view::ControlKind;

namespace {

constexpr UINT kTrayMessage = WM_APP + 2;
constexpr UINT kHideToTray = WM_APP + 3;
// The click types' list below the drop-down, at 96 DPI.
constexpr int kDroppedListHeight = 120;
constexpr COLORREF kLineGrey = RGB(0xa0, 0xa0, 0xa0);

std::wstring windowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

MainWindow::MainWindow(Pressark& program, platform::win32::Win32Platform& system)
    : system_(system), core_(program) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    white_ = CreateSolidBrush(RGB(255, 255, 255));
    icon_ = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    banner_ = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(2), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = icon_;
    wc.hIconSm = smallIcon_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = white_;
    wc.lpszClassName = kClassName;
    wc.cbWndExtra = 0;
    RegisterClassExW(&wc);
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, wide(view::kApplicationTitle).c_str(),
                            style, CW_USEDEFAULT, CW_USEDEFAULT, view::kWindowWidth,
                            view::kWindowHeight, nullptr, nullptr, instance, this);
    // The core holds the list's rows; the controls show them, so it comes before they fill.
    core_.clickList().addObserver(this);
    built_ = true;
    buildLayout();
    system_.setMainWindow(hwnd_);
    addTrayIcon();
}

MainWindow::~MainWindow() {
    removeTrayIcon();
    core_.clickList().removeObserver(this);
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(boldFont_),
                      static_cast<HGDIOBJ>(progressFont_), static_cast<HGDIOBJ>(banner_),
                      static_cast<HGDIOBJ>(white_)})
        if (o) DeleteObject(o);
}

view::Views MainWindow::views() {
    return view::Views{*this, *this, *this, *this, *this, *this};
}

void MainWindow::show() {
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
}

HWND MainWindow::add(const wchar_t* cls, const std::string& text, DWORD style, POINT at, int w,
                     int h, int id, bool sizeToText, bool bold) {
    DWORD exStyle = 0;
    if (std::wstring_view(cls) == WC_EDITW) exStyle = WS_EX_CLIENTEDGE;
    HWND hwnd = CreateWindowExW(exStyle, cls, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0,
                                0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    placed_.push_back({hwnd, RECT{at.x, at.y, at.x + w, at.y + h}, sizeToText});
    if (bold) boldControls_.push_back(hwnd);
    return hwnd;
}

void MainWindow::buildLayout() {
    // Created in Tab order, since the system moves the focus in creation order; then the
    // controls Tab does not visit; the groups last, so that they lie beneath what they frame.
    std::vector<const view::Control*> order;
    for (const view::Control* c : view::tabOrder()) order.push_back(c);
    for (const view::Control& c : view::kControls)
        if (c.tabOrder == 0 && c.kind != ControlKind::Group) order.push_back(&c);
    for (const view::Control& c : view::kControls)
        if (c.kind == ControlKind::Group) order.push_back(&c);
    for (const view::Control* c : order) create(*c);
    applyDpi(GetDpiForWindow(hwnd_));
}

void MainWindow::create(const view::Control& c) {
    const view::Rect at = view::placeInWindow(c.id);
    const wchar_t* cls = WC_BUTTONW;
    DWORD style = 0;
    int height = at.height;
    std::string text = c.caption;
    switch (c.kind) {
        case ControlKind::Banner:
        case ControlKind::Line:
            return;  // painted by the window itself (paintBanner)
        case ControlKind::Hint:
            return;  // the system has global hotkeys: nothing to hint at
        case ControlKind::Caption:
            cls = WC_STATICW;
            style = SS_LEFT | SS_NOPREFIX;
            // A smaller font stays on the caption's middle line; see setProgressText.
            if (c.id == ControlId::Progress) style |= SS_ENDELLIPSIS | SS_CENTERIMAGE;
            break;
        case ControlKind::Group:
            style = BS_GROUPBOX;
            break;
        case ControlKind::Button:
            style = BS_PUSHBUTTON;
            break;
        case ControlKind::CaptureButton:
            style = BS_OWNERDRAW;  // a standard button cannot take a text colour
            break;
        case ControlKind::CheckBox:
            style = BS_AUTOCHECKBOX;
            break;
        case ControlKind::Field:
            cls = WC_EDITW;
            style = ES_AUTOHSCROLL;
            break;
        case ControlKind::DropDown:
            cls = WC_COMBOBOXW;
            style = CBS_DROPDOWNLIST | WS_VSCROLL;
            height += kDroppedListHeight;  // a combo box's height includes its dropped-down list
            text.clear();
            break;
        case ControlKind::HotkeyField:
            cls = HOTKEY_CLASSW;
            text.clear();
            break;
        case ControlKind::List:
            cls = WC_LISTVIEWW;
            style = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA |
                    LVS_NOSORTHEADER | WS_BORDER;
            break;
    }
    if (c.tabOrder > 0) style |= WS_TABSTOP;
    if (!c.enabledAtStart) style |= WS_DISABLED;
    // Captions of no width take their text's size.
    const bool sizeToText = c.kind == ControlKind::Caption && at.width == 0;
    HWND hwnd =
        add(cls, text, style, POINT{at.x, at.y}, at.width, height, idOf(c.id), sizeToText, c.bold);
    controls_[static_cast<std::size_t>(c.id)] = hwnd;

    if (c.kind == ControlKind::DropDown) {
        for (const char* name : clicklist::kClickTypes)
            SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(name).c_str()));
        SendMessageW(hwnd, CB_SETCURSEL, 0, 0);
    }
    if (c.kind == ControlKind::HotkeyField)
        SendMessageW(hwnd, HKM_SETRULES, 0, 0);  // plain F7 is a valid hotkey
    if (c.kind == ControlKind::List) {
        ListView_SetExtendedListViewStyle(hwnd, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        for (std::size_t i = 0; i < view::kListColumns.size(); ++i) {
            const view::ListColumn& column = view::kListColumns[i];
            const std::wstring header = wide(column.header);
            LVCOLUMNW lv{};
            lv.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            lv.fmt = column.centred ? LVCFMT_CENTER : LVCFMT_LEFT;
            lv.cx = column.width;
            lv.pszText = const_cast<wchar_t*>(header.c_str());
            ListView_InsertColumn(hwnd, static_cast<int>(i), &lv);
        }
    }
}

void MainWindow::applyDpi(UINT dpi) {
    dpi_ = dpi ? dpi : 96;
    if (font_) DeleteObject(font_);
    if (boldFont_) DeleteObject(boldFont_);
    // The Linux window's font: Tahoma at 11 pixels per 96 DPI.
    LOGFONTW lf{};
    lf.lfHeight = -scaled(11);
    lf.lfQuality = CLEARTYPE_QUALITY;
    wcscpy(lf.lfFaceName, L"Tahoma");
    font_ = CreateFontIndirectW(&lf);
    lf.lfWeight = FW_BOLD;
    boldFont_ = CreateFontIndirectW(&lf);

    HDC dc = GetDC(hwnd_);
    for (const Placed& placed : placed_) {
        const bool bold = std::find(boldControls_.begin(), boldControls_.end(), placed.hwnd) !=
                          boldControls_.end();
        HFONT font = bold ? boldFont_ : font_;
        SendMessageW(placed.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        int w = scaled(placed.logical.right - placed.logical.left);
        int h = scaled(placed.logical.bottom - placed.logical.top);
        if (placed.sizeToText) {
            HGDIOBJ old = SelectObject(dc, font);
            RECT r{0, 0, 0, 0};
            const std::wstring text = windowText(placed.hwnd);
            DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, old);
            w = r.right;
            h = r.bottom;
        }
        SetWindowPos(placed.hwnd, nullptr, scaled(placed.logical.left), scaled(placed.logical.top),
                     w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A check box is widened from its designed width towards its text's natural width where
    // the font needs more, within its group box.
    for (const view::Control& c : view::kControls) {
        if (c.kind != ControlKind::CheckBox) continue;
        HWND box = control(c.id);
        HGDIOBJ old = SelectObject(dc, font_);
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, wide(c.caption).c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, old);
        const int natural = r.right + GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi_) + scaled(6);
        const view::Rect designed = c.place;
        const int room = view::control(c.parent).place.width - designed.x - 2;
        const int width = std::clamp(natural, scaled(designed.width), scaled(room));
        SetWindowPos(box, nullptr, 0, 0, width, scaled(designed.height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ReleaseDC(hwnd_, dc);
    keepClearOfCaptions();
    HWND combo = control(ControlId::ClickTypeField);
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 scaled(view::control(ControlId::ClickTypeField).place.height) - 6);
    HWND list = control(ControlId::ClickList);
    for (std::size_t i = 0; i < view::kListColumns.size(); ++i)
        ListView_SetColumnWidth(list, static_cast<int>(i), scaled(view::kListColumns[i].width));
    showProgress(windowText(control(ControlId::Progress)));  // fitted again at this DPI

    RECT frame{0, 0, scaled(view::kWindowWidth), scaled(view::kWindowHeight)};
    AdjustWindowRectExForDpi(&frame, GetWindowLongW(hwnd_, GWL_STYLE), FALSE,
                             GetWindowLongW(hwnd_, GWL_EXSTYLE), dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// --- messages

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<MainWindow*>(create->lpCreateParams)->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || !self->built_) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    Pressark& core = core_;
    if (message == raiseMessage()) {
        core.run(Command::RestoreWindow);
        return 0;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        trayAdded_ = false;  // the new taskbar has none of the old icons
        addTrayIcon();
        return 0;
    }
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DISPLAYCHANGE:
            system_.screenChanged();
            break;  // DefWindowProc passes it on
        case WM_TIMER:
            // A hold begun meanwhile shows the latest state itself when it ends.
            if (wParam == kFrameTimer && !repaintsHeld_) showHeldNow();
            return 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            listNotice(reinterpret_cast<NMHDR*>(lParam), result);
            return result;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID == static_cast<UINT>(idOf(ControlId::CaptureButton))) {
                drawCaptureButton(*item);
                return TRUE;
            }
            break;
        }
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            if (reinterpret_cast<HWND>(lParam) == control(ControlId::Version)) {
                // Over the banner.
                SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
            }
            SetBkColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(white_);
        }
        case WM_CTLCOLORBTN:
            return reinterpret_cast<LRESULT>(white_);
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            paintBanner(dc);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            applyDpi(HIWORD(wParam));
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SHOWWINDOW:
            // Shown by the program (ShowWindow), not uncovered by the system.
            if (wParam && lParam == 0) core.windowShown(true);
            break;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED && !minimizingForRun_ && trayAdded_)
                // Into the tray once the system has finished minimising.
                PostMessageW(hwnd_, kHideToTray, 0, 0);
            break;
        case kHideToTray:
            if (IsIconic(hwnd_) && IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
            return 0;
        case kTrayMessage:
            switch (LOWORD(lParam)) {
                case WM_LBUTTONDBLCLK:
                    core.run(Command::RestoreWindow);
                    return 0;
                case WM_RBUTTONUP:
                case WM_CONTEXTMENU:
                    trayMenu();
                    return 0;
            }
            return 0;
        case WM_CLOSE:
            core.close();
            DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY:
            removeTrayIcon();
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// The design's field starts a few pixels after its caption; where this system's font makes the
// caption wider than the design's, the field's left edge moves right (its right edge stays)
// so that the two never touch.
void MainWindow::keepClearOfCaptions() {
    const int gap = scaled(view::kCaptionGap);
    auto rectOf = [this](HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    for (const view::FieldColumn& column : view::fieldColumns()) {
        int left = 0;
        for (ControlId caption : column.captions)
            left = std::max<int>(left, rectOf(control(caption)).right + gap);
        for (ControlId id : column.fields) {
            const RECT r = rectOf(control(id));
            if (r.left >= left) continue;
            // A combo box's height includes its dropped-down list.
            const int height = view::control(id).kind == ControlKind::DropDown
                                   ? scaled(view::control(id).place.height + kDroppedListHeight)
                                   : r.bottom - r.top;
            SetWindowPos(control(id), nullptr, left, r.top, r.right - left, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void MainWindow::paintBanner(HDC dc) {
    if (banner_) {
        BITMAP info{};
        GetObjectW(banner_, sizeof info, &info);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, banner_);
        SetStretchBltMode(dc, HALFTONE);
        const view::Rect at = view::placeInWindow(ControlId::Banner);
        StretchBlt(dc, scaled(at.x), scaled(at.y), scaled(at.width), scaled(at.height), source, 0,
                   0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    HBRUSH grey = CreateSolidBrush(kLineGrey);
    // The line under the banner and the divider of the configuration group: one pixel wide
    // at least, at any DPI.
    for (const view::Control& c : view::kControls) {
        if (c.kind != ControlKind::Line) continue;
        const view::Rect at = view::placeInWindow(c.id);
        RECT line{scaled(at.x), scaled(at.y), scaled(at.x) + std::max(1, scaled(at.width)),
                  scaled(at.y) + std::max(1, scaled(at.height))};
        FillRect(dc, &line, grey);
    }
    DeleteObject(grey);
}

void MainWindow::drawCaptureButton(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const std::wstring text = windowText(item.hwndItem);
    HGDIOBJ old = SelectObject(item.hDC, boldFont_);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, captureColour_);
    if (pushed) OffsetRect(&r, 1, 1);
    DrawTextW(item.hDC, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(item.hDC, old);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
}

void MainWindow::command(int id, int code) {
    Pressark& core = core_;
    if (id == kRestore) return core.run(Command::RestoreWindow);
    if (id == kExit) return core.run(Command::Exit);
    if (code != BN_CLICKED) return;
    for (const view::Control& c : view::kControls)
        if (idOf(c.id) == id && c.command) return core.run(*c.command);
}

void MainWindow::listNotice(NMHDR* header, LRESULT& result) {
    if (header->idFrom != static_cast<UINT_PTR>(idOf(ControlId::ClickList))) return;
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

void MainWindow::refreshCount() {
    ListView_SetItemCountEx(control(ControlId::ClickList), core_.clickList().count(),
                            LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    if (redrawPauses_ == 0) InvalidateRect(control(ControlId::ClickList), nullptr, FALSE);
}

void MainWindow::rowsAppended(int, int) {
    refreshCount();
}

void MainWindow::rowChanged(int row) {
    if (redrawPauses_ == 0) ListView_RedrawItems(control(ControlId::ClickList), row, row);
}

void MainWindow::rowRemoved(int) {
    refreshCount();
}

void MainWindow::allRemoved() {
    shownRow_ = -1;
    refreshCount();
}

void MainWindow::showSelection(int row) {
    if (repaintsHeld_) {
        held_.selection = true;  // the core's selection of the moment is shown at the end
        return;
    }
    HWND list = control(ControlId::ClickList);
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

void MainWindow::followListEnd() {
    HWND list = control(ControlId::ClickList);
    RECT r{};
    if (ListView_GetItemRect(list, 0, &r, LVIR_BOUNDS)) ListView_Scroll(list, 0, r.bottom - r.top);
}

void MainWindow::pauseListRedraw() {
    if (redrawPauses_++ == 0) SendMessageW(control(ControlId::ClickList), WM_SETREDRAW, FALSE, 0);
}

void MainWindow::resumeListRedraw() {
    if (--redrawPauses_ > 0) return;
    HWND list = control(ControlId::ClickList);
    ListView_SetItemCountEx(list, core_.clickList().count(), LVSICF_NOSCROLL);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// --- fields

HWND MainWindow::editOf(view::Field field) const {
    switch (field) {
        case view::Field::XCoord:
            return control(ControlId::XField);
        case view::Field::YCoord:
            return control(ControlId::YField);
        case view::Field::Delay:
            return control(ControlId::DelayField);
        case view::Field::DelaySpread:
            return control(ControlId::DelaySpreadField);
        case view::Field::PositionSpread:
            return control(ControlId::PositionSpreadField);
        case view::Field::Hold:
            return control(ControlId::HoldField);
        case view::Field::TimeLimit:
            return control(ControlId::TimeLimitField);
        case view::Field::Repeats:
            break;
    }
    return control(ControlId::RepeatsField);
}

HWND MainWindow::hotkeyOf(view::HotkeyField field) const {
    switch (field) {
        case view::HotkeyField::Start:
            return control(ControlId::StartHotkeyField);
        case view::HotkeyField::Stop:
            return control(ControlId::StopHotkeyField);
        case view::HotkeyField::Capture:
            break;
    }
    return control(ControlId::CaptureHotkeyField);
}

std::string MainWindow::fieldText(view::Field field) {
    if (const auto& held = held_.fields[static_cast<std::size_t>(field)]) return *held;
    return narrow(windowText(editOf(field)));
}

void MainWindow::setFieldText(view::Field field, const std::string& text) {
    if (repaintsHeld_) {
        held_.fields[static_cast<std::size_t>(field)] = text;
        return;
    }
    // Playback refills the fields for every entry, mostly with the texts they hold; an edit
    // takes a new text slowly under Wine (some 0.4 ms).
    HWND edit = editOf(field);
    const std::wstring value = wide(text);
    if (windowText(edit) != value) SetWindowTextW(edit, value.c_str());
}

std::string MainWindow::clickTypeText() {
    if (const std::optional<int> held = held_.clickType) {
        const bool shown = *held >= 0 && *held < static_cast<int>(clicklist::kClickTypes.size());
        return shown ? clicklist::kClickTypes[static_cast<std::size_t>(*held)] : "";
    }
    return narrow(windowText(control(ControlId::ClickTypeField)));
}

void MainWindow::setClickTypeIndex(int index) {
    if (repaintsHeld_) {
        held_.clickType = index;
        return;
    }
    HWND combo = control(ControlId::ClickTypeField);
    if (SendMessageW(combo, CB_GETCURSEL, 0, 0) != index)  // as the fields: mostly unchanged
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {
ControlId checkBoxOf(view::Check check) {
    return check == view::Check::AtPointer ? ControlId::AtPointerCheck
                                           : ControlId::UntilStoppedCheck;
}
}  // namespace

bool MainWindow::isChecked(view::Check check) {
    if (const auto& held = held_.checks[static_cast<std::size_t>(check)]) return *held;
    return SendMessageW(control(checkBoxOf(check)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::setChecked(view::Check check, bool checked) {
    if (repaintsHeld_) {
        held_.checks[static_cast<std::size_t>(check)] = checked;
        return;
    }
    HWND box = control(checkBoxOf(check));
    const WPARAM state = checked ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(SendMessageW(box, BM_GETCHECK, 0, 0)) != state)
        SendMessageW(box, BM_SETCHECK, state, 0);
}

platform::HotkeyCombo MainWindow::hotkeyValue(view::HotkeyField field) {
    return comboOfControl(
        static_cast<std::uint16_t>(SendMessageW(hotkeyOf(field), HKM_GETHOTKEY, 0, 0)));
}

void MainWindow::setHotkeyValue(view::HotkeyField field, platform::HotkeyCombo value) {
    SendMessageW(hotkeyOf(field), HKM_SETHOTKEY, controlOfCombo(value), 0);
}

bool MainWindow::minimizeOnStartChecked() {
    return SendMessageW(control(ControlId::MinimizeOnStartCheck), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::setMinimizeOnStartChecked(bool checked) {
    SendMessageW(control(ControlId::MinimizeOnStartCheck), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::setVersionText(const std::string& text) {
    HWND label = control(ControlId::Version);
    SetWindowTextW(label, wide(text).c_str());
    for (Placed& placed : placed_)
        if (placed.hwnd == label) applyDpi(dpi_);  // sized to its new text
    // The banner beneath it is painted again, not the old text's pixels.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void MainWindow::setProgressText(const std::string& text) {
    if (repaintsHeld_) {
        held_.progress = text;
        return;
    }
    // The same text at every entry of a repeat: a label draws itself when its text is set.
    const std::wstring shown = wide(text);
    HWND label = control(ControlId::Progress);
    if (windowText(label) == shown) return;
    showProgress(shown);
}

void MainWindow::showProgress(const std::wstring& shown) {
    HWND label = control(ControlId::Progress);
    // "44/100000" cut to "44/1000" would read as another number: a text wider than the label
    // takes the largest smaller font that fits it whole (kSmallestFittedFont; the label ends
    // a text still wider in an ellipsis).
    RECT room{};
    GetClientRect(label, &room);
    HDC dc = GetDC(label);
    HFONT font = boldFont_;
    HFONT fitted = nullptr;
    for (int px = 11; px >= view::kSmallestFittedFont; --px) {
        if (px < 11) {
            LOGFONTW lf{};
            GetObjectW(boldFont_, sizeof lf, &lf);
            lf.lfHeight = -scaled(px);
            if (fitted) DeleteObject(fitted);
            font = fitted = CreateFontIndirectW(&lf);
        }
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        SelectObject(dc, old);
        if (size.cx <= room.right) break;
    }
    ReleaseDC(label, dc);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (progressFont_) DeleteObject(progressFont_);
    progressFont_ = fitted;
    SetWindowTextW(label, shown.c_str());
}

void MainWindow::setCommandEnabled(view::EntryCommand command, bool enabled) {
    if (repaintsHeld_) {
        held_.enabled[static_cast<std::size_t>(command)] = enabled;
        return;
    }
    ControlId id = ControlId::DeleteButton;
    switch (command) {
        case view::EntryCommand::Update:
            id = ControlId::UpdateButton;
            break;
        case view::EntryCommand::MoveUp:
            id = ControlId::MoveUpButton;
            break;
        case view::EntryCommand::MoveDown:
            id = ControlId::MoveDownButton;
            break;
        case view::EntryCommand::Delete:
            id = ControlId::DeleteButton;
            break;
    }
    HWND button = control(id);
    if (!IsWindowEnabled(button) != !enabled) EnableWindow(button, enabled);
}

void MainWindow::showCaptureButton(const std::string& caption, view::Colour colour) {
    captureColour_ = RGB(colour.red, colour.green, colour.blue);
    SetWindowTextW(control(ControlId::CaptureButton), wide(caption).c_str());
    InvalidateRect(control(ControlId::CaptureButton), nullptr, TRUE);
}

// --- the window

bool MainWindow::isVisible() {
    return IsWindowVisible(hwnd_);
}

void MainWindow::hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

void MainWindow::showAndRaise() {
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
}

void MainWindow::showAfterStop() {
    showAndRaise();
}

// While held, the run's pump before a click leaves the paint requests in the queue, and what
// the core shows of the entry (its row, its fields, the progress) waits in held_: a control
// takes a change in no time in Qt, but here each costs a round of messages, and Wine's
// controls talk to its server besides. Ending the hold hands the changes to the controls and
// paints at once, while the button is down. A modal box opened meanwhile runs a loop of its
// own, where the window paints as ever.
bool MainWindow::holdRepaints(bool held) {
    const bool before = repaintsHeld_;
    repaintsHeld_ = held;
    system_.holdPaints(held);
    if (!held && before) showHeldSoon();
    return before;
}

// A fast run changes the entry 80 times a second, and under Wine each frame painted costs the
// run time between its clicks: what was held is shown at most once per 25 ms, at the end of
// a later entry's hold (while its button is down, where painting costs the schedule nothing),
// the latest state winning. A timer shows the last one once the run has ended.
void MainWindow::showHeldSoon() {
    if (system_.monotonicMicros() - lastFrameMicros_ >= kFrameMicros) {
        showHeldNow();
        return;
    }
    if (!frameTimerSet_) frameTimerSet_ = SetTimer(hwnd_, kFrameTimer, kLastFrameMs, nullptr) != 0;
}

void MainWindow::showHeldNow() {
    if (frameTimerSet_) KillTimer(hwnd_, kFrameTimer);
    frameTimerSet_ = false;
    lastFrameMicros_ = system_.monotonicMicros();
    showHeld();
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void MainWindow::showHeld() {
    Held held = std::move(held_);
    held_ = {};
    if (held.progress) setProgressText(*held.progress);
    for (std::size_t c = 0; c < held.enabled.size(); ++c)
        if (held.enabled[c])
            setCommandEnabled(static_cast<view::EntryCommand>(c), *held.enabled[c]);
    for (std::size_t f = 0; f < held.fields.size(); ++f)
        if (held.fields[f]) setFieldText(static_cast<view::Field>(f), *held.fields[f]);
    for (std::size_t c = 0; c < held.checks.size(); ++c)
        if (held.checks[c]) setChecked(static_cast<view::Check>(c), *held.checks[c]);
    if (held.clickType) setClickTypeIndex(*held.clickType);
    if (held.selection) showSelection(core_.clickList().selectedRow());
}

void MainWindow::minimizeForRun() {
    // The state change is sent synchronously, so the flag covers exactly it.
    minimizingForRun_ = true;
    ShowWindow(hwnd_, SW_MINIMIZE);
    minimizingForRun_ = false;
}

view::Point MainWindow::position() {
    RECT r{};
    if (!IsIconic(hwnd_)) {
        GetWindowRect(hwnd_, &r);
        return {r.left, r.top};
    }
    // A minimised window stands at -32000: its place is the one it comes back to, which the
    // placement gives in work-area coordinates (they differ from the screen's when the taskbar
    // is at the top or the left).
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd_, &placement);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    return {placement.rcNormalPosition.left + monitor.rcWork.left - monitor.rcMonitor.left,
            placement.rcNormalPosition.top + monitor.rcWork.top - monitor.rcMonitor.top};
}

void MainWindow::moveTo(view::Point topLeft) {
    SetWindowPos(hwnd_, nullptr, topLeft.x, topLeft.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::centre() {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    moveTo({(GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2});
}

void MainWindow::close() {
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

// --- tray

void MainWindow::addTrayIcon() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = smallIcon_;
    wcscpy(data.szTip, wide(view::kApplicationTitle).c_str());
    trayAdded_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void MainWindow::removeTrayIcon() {
    if (!trayAdded_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = 1;
    Shell_NotifyIconW(NIM_DELETE, &data);
    trayAdded_ = false;
}

void MainWindow::trayMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kRestore, L"Restore");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kExit, L"Exit");
    SetMenuDefaultItem(menu, kRestore, FALSE);  // drawn bold
    POINT at;
    GetCursorPos(&at);
    // The menu closes when the user clicks elsewhere only if the window is in front.
    SetForegroundWindow(hwnd_);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

}  // namespace pressark::win32
