#include "X11InputHook.h"

// Filled in with the capture backend.
namespace platform::x11 {

X11InputHook::X11InputHook() = default;
X11InputHook::~X11InputHook() = default;
HookHandle X11InputHook::setWindowsHookEx(HookProc) { return 0; }
std::intptr_t X11InputHook::callNextHookEx(HookHandle, int, std::uintptr_t, const EventMsg*) {
    return 0;
}
void X11InputHook::unhookWindowsHookEx(HookHandle) {}

}  // namespace platform::x11
