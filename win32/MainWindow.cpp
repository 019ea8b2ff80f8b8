#include "win32/MainWindow.h"

#include <commctrl.h>

#include "core/view/Layout.h"
#include "platform/win32/Wide.h"

namespace pressark::win32 {

using view::ControlId;

namespace {

constexpr const wchar_t* kClassName = L"PressarkMain";
constexpr UINT kHideToTray = WM_APP + 3;

// Sent by a second start of the program: the window comes back as Restore brings it.
UINT raiseMessage() {
    return RegisterWindowMessageW(L"Ombrix.Pressark.Raise");
}

}  // namespace

bool MainWindow::raiseRunningWindow() {
    HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\Ombrix.Pressark");
    if (!running || GetLastError() != ERROR_ALREADY_EXISTS) return false;
    if (HWND first = FindWindowW(kClassName, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(first, &process);
        AllowSetForegroundWindow(process);  // the first copy may come to the front
        PostMessageW(first, raiseMessage(), 0, 0);
    }
    return true;
}

MainWindow::MainWindow(Pressark& program, platform::win32::Win32Platform& system)
    : system_(system), core_(program) {
    built_ = true;
    controls_.build(hwnd_);
    system_.setMainWindow(hwnd_);
    tray_.add();
    platform::win32::setKeyFilter([this](const MSG& msg) { return keys_.take(msg); });
}

HWND MainWindow::createWindow() {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                     ICC_HOTKEY_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    icon_ = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = icon_;
    wc.hIconSm = smallIcon_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kClassName;
    wc.cbWndExtra = 0;
    RegisterClassExW(&wc);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    return CreateWindowExW(WS_EX_CONTROLPARENT, kClassName,
                           platform::win32::wide(view::kApplicationTitle).c_str(), style,
                           CW_USEDEFAULT, CW_USEDEFAULT, view::kWindowWidth, view::kWindowHeight,
                           nullptr, nullptr, instance, this);
}

MainWindow::~MainWindow() {
    platform::win32::setKeyFilter(nullptr);
    tray_.remove();
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

view::Views MainWindow::views() {
    return view::Views{held_, held_, *this, *this, values_, values_};
}

void MainWindow::show() {
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
}

// --- messages

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || !self->built_) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == raiseMessage()) {
        core_.run(Command::RestoreWindow);
        return 0;
    }
    if (tray_.handle(message, wParam, lParam)) return 0;
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == HeldView::kFrameTimer) held_.frameTimerFired();
            return 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            list_.notice(reinterpret_cast<NMHDR*>(lParam), result);
            return result;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID == static_cast<UINT>(WindowControls::idOf(ControlId::CaptureButton))) {
                controls_.drawCaptureButton(*item);
                return TRUE;
            }
            break;
        }
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(controls_.staticBackground(
                reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case WM_CTLCOLORBTN:
            return reinterpret_cast<LRESULT>(
                WindowControls::windowBackground(reinterpret_cast<HDC>(wParam)));
        case WM_SYSCOLORCHANGE:
            // A change of theme (a high-contrast one among them): the common controls take the
            // new colours when told, the window's own painting on its next paint.
            EnumChildWindows(
                hwnd_,
                [](HWND child, LPARAM) -> BOOL {
                    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
                    return TRUE;
                },
                0);
            InvalidateRect(hwnd_, nullptr, TRUE);
            break;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            controls_.paint(dc);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            controls_.applyDpi(HIWORD(wParam));
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SHOWWINDOW:
            // Shown by the program (ShowWindow), not uncovered by the system.
            if (wParam && lParam == 0) core_.windowShown(true);
            break;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED && !minimizingForRun_ && tray_.shown())
                // Into the tray once the system has finished minimising.
                PostMessageW(hwnd_, kHideToTray, 0, 0);
            break;
        case kHideToTray:
            if (IsIconic(hwnd_) && IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
            return 0;
        case WM_CLOSE:
            core_.close();
            DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY:
            tray_.remove();
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void MainWindow::command(int id, int code) {
    if (code != BN_CLICKED) return;
    for (const view::Control& c : view::kControls)
        if (WindowControls::idOf(c.id) == id && c.command) return core_.run(*c.command);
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

bool MainWindow::showPlaying(bool playing) {
    const bool before = playing_;
    playing_ = playing;
    if (!playing) tray_.showProgress({});
    return before;
}

void MainWindow::showAfterStop() {
    showAndRaise();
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

}  // namespace pressark::win32
