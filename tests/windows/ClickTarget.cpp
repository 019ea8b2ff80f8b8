// A window over the left part of the desktop that logs every button press and release it
// receives, one line each: "down|up left|right X Y TIME" (screen pixels, the message's own
// time), to the file named on its command line. The end-to-end tests play clicks onto it.
// With "--whole" after the file it covers the whole desktop (the virtual screen, every
// monitor), above every other window.
//
// With "--find TITLE OUT" it instead writes where the top-level window TITLE's client area
// and its frame start ("X Y LEFT TOP"), whether it is the foreground window ("foreground" or
// "background"), then the text of each of its controls, one a line (and after a list view's
// "rows N", the rows it shows), to OUT: inside a Wine virtual desktop the test's X tools see
// no window but the desktop.
// With "--monitors OUT" it writes each monitor EnumDisplayMonitors gives ("LEFT TOP WIDTH
// HEIGHT" and "primary" for the primary one), then "virtual LEFT TOP WIDTH HEIGHT".
// With "--menu OUT" it writes where the popup menu on show is ("LEFT TOP RIGHT BOTTOM").
// With "--tip OUT" it writes the text of the tooltip on show (the tray's, over its icon).
// With "--button OUT" it writes whether the left button is down for the system ("down" or
// "up", GetAsyncKeyState). With "--terminate NAME" it ends with TerminateProcess each process
// of the program file NAME whose parent is not one too (the program, not its guardian).
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

FILE* logFile = nullptr;

void logEvent(const char* what, const char* button, LPARAM lParam, HWND hwnd) {
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hwnd, &p);
    std::fprintf(logFile, "%s %s %ld %ld %lu\n", what, button, p.x, p.y,
                 static_cast<unsigned long>(GetMessageTime()));
    std::fflush(logFile);
}

// The button messages and the words they are logged with. A double click arrives as a press
// of its own kind: logged as a press.
struct ButtonMessage {
    UINT message;
    const char* what;
    const char* button;
};
constexpr ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, "down", "left"},    {WM_LBUTTONDBLCLK, "down", "left"},
    {WM_LBUTTONUP, "up", "left"},        {WM_RBUTTONDOWN, "down", "right"},
    {WM_RBUTTONDBLCLK, "down", "right"}, {WM_RBUTTONUP, "up", "right"},
    {WM_MBUTTONDOWN, "down", "middle"},  {WM_MBUTTONDBLCLK, "down", "middle"},
    {WM_MBUTTONUP, "up", "middle"},
};

LRESULT CALLBACK targetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const ButtonMessage& m : kButtonMessages) {
        if (m.message == message) {
            logEvent(m.what, m.button, lParam, hwnd);
            return 0;
        }
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

BOOL CALLBACK writeChildText(HWND child, LPARAM out) {
    wchar_t text[1024];
    // Sent, not read from the window: another process's edit keeps its text to itself.
    text[0] = 0;
    SendMessageW(child, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    char utf8[4096];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::fprintf(reinterpret_cast<FILE*>(out), "%s\n", utf8);
    // A list view shows its rows without child windows: how many it shows.
    wchar_t cls[64] = L"";
    GetClassNameW(child, cls, 64);
    if (std::wstring_view(cls) == L"SysListView32")
        std::fprintf(reinterpret_cast<FILE*>(out), "rows %d\n",
                     static_cast<int>(SendMessageW(child, LVM_GETITEMCOUNT, 0, 0)));
    return TRUE;
}

int find(const wchar_t* title, const wchar_t* outName) {
    HWND window = FindWindowW(nullptr, title);
    if (!window || !IsWindowVisible(window)) return 1;
    FILE* out = _wfopen(outName, L"w");
    if (!out) return 2;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT frame{};
    GetWindowRect(window, &frame);
    std::fprintf(out, "%ld %ld %ld %ld\n%s\n", origin.x, origin.y, frame.left, frame.top,
                 GetForegroundWindow() == window ? "foreground" : "background");
    EnumChildWindows(window, writeChildText, reinterpret_cast<LPARAM>(out));
    std::fclose(out);
    return 0;
}

// A menu on show is a window of the system's menu class, "#32768".
int findMenu(const wchar_t* outName) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) return 1;
    RECT r{};
    GetWindowRect(menu, &r);
    FILE* out = _wfopen(outName, L"w");
    if (!out) return 2;
    std::fprintf(out, "%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    std::fclose(out);
    return 0;
}

// A tooltip on show is a top-level window of the common controls' class; another process's
// text comes through WM_GETTEXT, which the system carries across.
int findTip(const wchar_t* outName) {
    HWND tip = nullptr;
    while ((tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)))
        if (IsWindowVisible(tip)) break;
    if (!tip) return 1;
    wchar_t text[256] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(tip, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 2000, &length) ||
        length == 0)
        return 1;
    FILE* out = _wfopen(outName, L"w, ccs=UTF-8");
    if (!out) return 2;
    std::fwprintf(out, L"%ls\n", text);
    std::fclose(out);
    return 0;
}

BOOL CALLBACK writeMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM out) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& r = info.rcMonitor;
    std::fprintf(reinterpret_cast<FILE*>(out), "%ld %ld %ld %ld%s\n", r.left, r.top,
                 r.right - r.left, r.bottom - r.top,
                 (info.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : "");
    return TRUE;
}

int writeMonitors(const wchar_t* outName) {
    FILE* out = _wfopen(outName, L"w");
    if (!out) return 2;
    EnumDisplayMonitors(nullptr, nullptr, writeMonitor, reinterpret_cast<LPARAM>(out));
    std::fprintf(out, "virtual %d %d %d %d\n", GetSystemMetrics(SM_XVIRTUALSCREEN),
                 GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
                 GetSystemMetrics(SM_CYVIRTUALSCREEN));
    std::fclose(out);
    return 0;
}

int terminate(const wchar_t* name) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 2;
    std::vector<PROCESSENTRY32W> all;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry))
        all.push_back(entry);
    CloseHandle(snapshot);
    const auto named = [name](const PROCESSENTRY32W& p) {
        return _wcsicmp(p.szExeFile, name) == 0;
    };
    int ended = 0;
    for (const PROCESSENTRY32W& p : all) {
        if (!named(p)) continue;
        bool childOfOne = false;
        for (const PROCESSENTRY32W& q : all)
            childOfOne = childOfOne || (q.th32ProcessID == p.th32ParentProcessID && named(q));
        if (childOfOne) continue;
        const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, p.th32ProcessID);
        if (process && TerminateProcess(process, 1)) ++ended;
        if (process) CloseHandle(process);
    }
    return ended ? 0 : 1;
}

int leftButton(const wchar_t* outName) {
    FILE* out = _wfopen(outName, L"w");
    if (!out) return 2;
    std::fprintf(out, "%s\n", (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? "down" : "up");
    std::fclose(out);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc == 4 && std::wstring_view(argv[1]) == L"--find") return find(argv[2], argv[3]);
    if (argc == 3 && std::wstring_view(argv[1]) == L"--menu") return findMenu(argv[2]);
    if (argc == 3 && std::wstring_view(argv[1]) == L"--monitors") return writeMonitors(argv[2]);
    if (argc == 3 && std::wstring_view(argv[1]) == L"--tip") return findTip(argv[2]);
    if (argc == 3 && std::wstring_view(argv[1]) == L"--button") return leftButton(argv[2]);
    if (argc == 3 && std::wstring_view(argv[1]) == L"--terminate") return terminate(argv[2]);
    const bool whole = argc == 3 && std::wstring_view(argv[2]) == L"--whole";
    if (argc != 2 && !whole) return 2;
    logFile = _wfopen(argv[1], L"w");
    if (!logFile) return 1;
    WNDCLASSW wc{};
    wc.lpfnWndProc = targetProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"PressarkClickTarget";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    // The left 340 pixels of the primary monitor, clear of Pressark's window in the middle.
    const int left = whole ? GetSystemMetrics(SM_XVIRTUALSCREEN) : 0;
    const int top = whole ? GetSystemMetrics(SM_YVIRTUALSCREEN) : 0;
    const int width = whole ? GetSystemMetrics(SM_CXVIRTUALSCREEN) : 340;
    const int height =
        whole ? GetSystemMetrics(SM_CYVIRTUALSCREEN) : GetSystemMetrics(SM_CYSCREEN) - 40;
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | (whole ? WS_EX_TOPMOST : 0), wc.lpszClassName,
                                L"Click target", WS_POPUP | WS_VISIBLE, left, top, width, height,
                                nullptr, nullptr, instance, nullptr);
    std::fprintf(logFile, "ready\n");
    std::fflush(logFile);
    (void)hwnd;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
