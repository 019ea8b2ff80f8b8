#pragma once
#include "Platform.h"

namespace platform::x11 {

// System-wide button presses through the RECORD extension.
class X11InputHook : public InputHook {
public:
    X11InputHook();
    ~X11InputHook() override;
    HookHandle setWindowsHookEx(HookProc proc) override;
    std::intptr_t callNextHookEx(HookHandle hook, int code, std::uintptr_t wParam,
                                 const EventMsg* msg) override;
    void unhookWindowsHookEx(HookHandle hook) override;
};

}  // namespace platform::x11
