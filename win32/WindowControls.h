#pragma once
// The window's controls, made from the layout table (core/view/Layout.h) at its places: pixels
// at 96 DPI, scaled to the monitor's DPI, in the Linux window's font. Also what the window
// paints itself: the banner and its lines, the capture button's coloured caption, and the
// progress caption's fitted font.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "core/view/Layout.h"

namespace pressark::win32 {

// A window's text as the system holds it.
std::wstring windowText(HWND hwnd);

class WindowControls {
  public:
    WindowControls() = default;
    ~WindowControls();
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

    // Makes the layout's controls in window and places them at its DPI.
    void build(HWND window);
    // Places them for another DPI (the window moved to another monitor).
    void applyDpi(UINT dpi);
    // Sizes again the captions that take their text's size, after a text changed.
    void refit() { applyDpi(dpi_); }

    // A control's id in WM_COMMAND and WM_NOTIFY.
    static int idOf(view::ControlId id) { return 100 + static_cast<int>(id); }
    // Kept at creation: under Wine, GetDlgItem asks the server for the window's children at
    // every call, and a run's entry looks up a dozen controls.
    HWND control(view::ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
    HWND window() const { return window_; }

    // The run's progress; a text wider than its caption takes a smaller font.
    void setProgressText(const std::string& text);
    void setCaptureColour(COLORREF colour) { captureColour_ = colour; }

    // For the window's messages: the banner and the lines (WM_PAINT), the capture button
    // (WM_DRAWITEM), a static control's colours (WM_CTLCOLORSTATIC). The window is the
    // system's window colour (white in the standard theme), its texts the system's window
    // text: a high-contrast theme holds.
    void paint(HDC dc) const;
    void drawCaptureButton(const DRAWITEMSTRUCT& item) const;
    HBRUSH staticBackground(HDC dc, HWND control) const;
    // The window's colours for a control's DC (WM_CTLCOLORSTATIC, WM_CTLCOLORBTN).
    static HBRUSH windowBackground(HDC dc);

  private:
    struct Placed {
        HWND hwnd;
        RECT logical;  // at 96 DPI, in the window's client area
        bool sizeToText;
    };

    // A control at a place of the layout (pixels at 96 DPI in the client area).
    HWND add(const wchar_t* cls, const std::string& text, DWORD style, POINT at, int w, int h,
             int id = 0, bool sizeToText = false, bool bold = false);
    // One control of the layout table, in its place.
    void create(const view::Control& control);
    void keepClearOfCaptions();
    void showProgress(const std::wstring& text);
    int scaled(int v) const { return MulDiv(v, static_cast<int>(dpi_), 96); }

    HWND window_ = nullptr;
    std::vector<Placed> placed_;
    std::array<HWND, view::kControls.size() + 1> controls_{};  // by ControlId; Window's unused
    std::vector<HWND> boldControls_;
    UINT dpi_ = 96;
    HFONT font_ = nullptr, boldFont_ = nullptr;
    HFONT progressFont_ = nullptr;  // a smaller bold font, while the progress needs it
    HBITMAP banner_ = nullptr;
    COLORREF captureColour_ = RGB(0, 0, 255);
};

}  // namespace pressark::win32
