#include "win32/WindowControls.h"

#include <commctrl.h>

#include <algorithm>

#include "core/clicklist/ClickEntries.h"
#include "core/view/Contrast.h"
#include "platform/win32/Wide.h"

namespace pressark::win32 {

using platform::win32::wide;
using view::ControlId;
using view::ControlKind;

namespace {

// The click types' list below the drop-down, at 96 DPI.
constexpr int kDroppedListHeight = 120;
// The banner keeps its own colours, and the version over its light end with them.
constexpr COLORREF kOnBanner = RGB(0x10, 0x2a, 0x5c);

// The capture button's blue or red as far as it reads on the system's button face; a
// high-contrast theme allows no colours but its own: its button text.
COLORREF captureTextColour(COLORREF wanted) {
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
        (hc.dwFlags & HCF_HIGHCONTRASTON))
        return GetSysColor(COLOR_BTNTEXT);
    const auto colour = [](COLORREF c) {
        return view::Colour{GetRValue(c), GetGValue(c), GetBValue(c)};
    };
    const view::Colour made = view::readableOn(colour(wanted), colour(GetSysColor(COLOR_BTNFACE)));
    return RGB(made.red, made.green, made.blue);
}

}  // namespace

std::wstring windowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

WindowControls::~WindowControls() {
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(boldFont_),
                      static_cast<HGDIOBJ>(progressFont_), static_cast<HGDIOBJ>(banner_)})
        if (o) DeleteObject(o);
}

void WindowControls::build(HWND window) {
    window_ = window;
    banner_ = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(2),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Created in Tab order, since the system moves the focus in creation order; then the
    // controls Tab does not visit; the groups last, so that they lie beneath what they frame.
    std::vector<const view::Control*> order;
    for (const view::Control* c : view::tabOrder()) order.push_back(c);
    for (const view::Control& c : view::kControls)
        if (c.tabOrder == 0 && c.kind != ControlKind::Group) order.push_back(&c);
    for (const view::Control& c : view::kControls)
        if (c.kind == ControlKind::Group) order.push_back(&c);
    for (const view::Control* c : order) create(*c);
    applyDpi(GetDpiForWindow(window_));
}

HWND WindowControls::add(const wchar_t* cls, const std::string& text, DWORD style, POINT at, int w,
                         int h, int id, bool sizeToText, bool bold) {
    DWORD exStyle = 0;
    if (std::wstring_view(cls) == WC_EDITW) exStyle = WS_EX_CLIENTEDGE;
    HWND hwnd = CreateWindowExW(exStyle, cls, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0,
                                0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    placed_.push_back({hwnd, RECT{at.x, at.y, at.x + w, at.y + h}, sizeToText});
    if (bold) boldControls_.push_back(hwnd);
    return hwnd;
}

void WindowControls::create(const view::Control& c) {
    const view::Rect at = view::placeInWindow(c.id);
    const wchar_t* cls = WC_BUTTONW;
    DWORD style = 0;
    int height = at.height;
    // With its Alt letter marked (ListKeys acts on it).
    std::string text = view::withMnemonic(c.id, c.caption);
    switch (c.kind) {
        case ControlKind::Banner:
        case ControlKind::Line:
            return;  // painted by the window itself (paint)
        case ControlKind::Hint:
            return;  // the system has global hotkeys: nothing to hint at
        case ControlKind::Caption:
            cls = WC_STATICW;
            style = SS_LEFT;
            if (view::mnemonic(c.id) == 0) style |= SS_NOPREFIX;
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

void WindowControls::applyDpi(UINT dpi) {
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

    HDC dc = GetDC(window_);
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
            // The mark of an Alt letter takes no room.
            const bool marked = !(GetWindowLongW(placed.hwnd, GWL_STYLE) & SS_NOPREFIX);
            DrawTextW(dc, text.c_str(), -1, &r,
                      DT_CALCRECT | DT_SINGLELINE | (marked ? 0 : DT_NOPREFIX));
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
    ReleaseDC(window_, dc);
    keepClearOfCaptions();
    HWND combo = control(ControlId::ClickTypeField);
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 scaled(view::control(ControlId::ClickTypeField).place.height) - 6);
    HWND list = control(ControlId::ClickList);
    for (std::size_t i = 0; i < view::kListColumns.size(); ++i)
        ListView_SetColumnWidth(list, static_cast<int>(i), scaled(view::kListColumns[i].width));
    showProgress(windowText(control(ControlId::Progress)));  // fitted again at this DPI

    RECT frame{0, 0, scaled(view::kWindowWidth), scaled(view::kWindowHeight)};
    AdjustWindowRectExForDpi(&frame, GetWindowLongW(window_, GWL_STYLE), FALSE,
                             GetWindowLongW(window_, GWL_EXSTYLE), dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

// The design's field starts a few pixels after its caption; where this system's font makes the
// caption wider than the design's, the field's left edge moves right (its right edge stays)
// so that the two never touch.
void WindowControls::keepClearOfCaptions() {
    const int gap = scaled(view::kCaptionGap);
    auto rectOf = [this](HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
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

void WindowControls::setProgressText(const std::string& text) {
    // The same text at every entry of a repeat: a label draws itself when its text is set.
    const std::wstring shown = wide(text);
    HWND label = control(ControlId::Progress);
    if (windowText(label) == shown) return;
    showProgress(shown);
}

void WindowControls::showProgress(const std::wstring& shown) {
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

void WindowControls::paint(HDC dc) const {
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
    // The system's shadow grey: #a0a0a0 in the standard theme, as the design's lines.
    HBRUSH grey = GetSysColorBrush(COLOR_BTNSHADOW);
    // The line under the banner and the divider of the configuration group: one pixel wide
    // at least, at any DPI.
    for (const view::Control& c : view::kControls) {
        if (c.kind != ControlKind::Line) continue;
        const view::Rect at = view::placeInWindow(c.id);
        RECT line{scaled(at.x), scaled(at.y), scaled(at.x) + std::max(1, scaled(at.width)),
                  scaled(at.y) + std::max(1, scaled(at.height))};
        FillRect(dc, &line, grey);
    }
}

void WindowControls::drawCaptureButton(const DRAWITEMSTRUCT& item) const {
    RECT r = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const std::wstring text = windowText(item.hwndItem);
    HGDIOBJ old = SelectObject(item.hDC, boldFont_);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, captureTextColour(captureColour_));
    if (pushed) OffsetRect(&r, 1, 1);
    // Its Alt letter underlined as the system's buttons show theirs: while the keyboard is in use.
    const UINT prefix = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    DrawTextW(item.hDC, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
    SelectObject(item.hDC, old);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
}

HBRUSH WindowControls::staticBackground(HDC dc, HWND control) const {
    if (control == this->control(ControlId::Version)) {
        // Over the banner.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kOnBanner);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return windowBackground(dc);
}

HBRUSH WindowControls::windowBackground(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

}  // namespace pressark::win32
