#pragma once
// A message-only window: what the system posts to a thread (hotkeys, a hook's presses, the
// pipe's commands) reaches whichever loop of that thread takes messages.

#include <windows.h>

namespace pressark::platform::win32 {

// Registers the class (once per name) and makes its window on the calling thread; the
// window keeps `owner` for the procedure to find again (ownerOf).
HWND createMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner);
// The same as a top-level window that is never shown: a message-only window hears no
// broadcast (WM_DISPLAYCHANGE), which a run without the program's window needs too.
HWND createHiddenTopLevelWindow(const wchar_t* className, WNDPROC procedure, void* owner);

template <class Owner>
Owner* ownerOf(HWND window) {
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace pressark::platform::win32
