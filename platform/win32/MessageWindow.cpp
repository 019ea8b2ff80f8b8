#include "platform/win32/MessageWindow.h"

namespace pressark::platform::win32 {

namespace {

HWND createWindow(const wchar_t* className, WNDPROC procedure, void* owner, DWORD exStyle,
                  DWORD style, HWND parent) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);  // fails harmlessly when a second window of the class is made
    HWND window = CreateWindowExW(exStyle, className, L"", style, 0, 0, 0, 0, parent, nullptr,
                                  wc.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return window;
}

}  // namespace

HWND createMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner) {
    return createWindow(className, procedure, owner, 0, 0, HWND_MESSAGE);
}

HWND createHiddenTopLevelWindow(const wchar_t* className, WNDPROC procedure, void* owner) {
    // A tool window never gets a taskbar button, not even if something shows it.
    return createWindow(className, procedure, owner, WS_EX_TOOLWINDOW, WS_POPUP, nullptr);
}

}  // namespace pressark::platform::win32
