// The program's entry on Windows: the window and its message loop.
#include <windows.h>
#include <commctrl.h>

#include "platform/win32/Wide.h"
#include "win32/MainWindow.h"

using pressark::windows::MainWindow;
namespace win32 = pressark::platform::win32;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // One window per user session: a second start brings the first one to the front.
    HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\Ombrix.Pressark");
    if (running && GetLastError() == ERROR_ALREADY_EXISTS) {
        if (HWND first = FindWindowW(MainWindow::kClassName, nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(first, &process);
            AllowSetForegroundWindow(process);  // the first copy may come to the front
            PostMessageW(first, MainWindow::raiseMessage(), 0, 0);
        }
        return 0;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_HOTKEY_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));

    // No built-in version: the label shows what the program file's resource says.
    win32::Win32Platform system(win32::narrow(path), "");
    MainWindow window(system);
    window.show();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) win32::dispatch(msg, window.handle());
    return static_cast<int>(msg.wParam);
}
