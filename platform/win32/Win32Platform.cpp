#include "Win32Platform.h"

#include <mmsystem.h>

#include "Wide.h"

namespace platform::win32 {

namespace {
constexpr const wchar_t* kMessageClass = L"PressarkMessages";
}

Win32Platform::Win32Platform(std::string version) : files_(std::move(version)) {
    QueryPerformanceFrequency(&frequency_);
    WNDCLASSW wc{};
    wc.lpfnWndProc = messageProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kMessageClass;
    RegisterClassW(&wc);
    messageWindow_ = CreateWindowExW(0, kMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     wc.hInstance, this);
    SetWindowLongPtrW(messageWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    hook_.setGuiWindow(messageWindow_);
}

Win32Platform::~Win32Platform() {
    if (messageWindow_) DestroyWindow(messageWindow_);
}

Platform Win32Platform::platform(const std::string& programPath) {
    return Platform{*this, *this, *this, *this, *this, hook_, dialogs_, files_, programPath};
}

void Win32Platform::setMainWindow(HWND window) {
    mainWindow_ = window;
    dialogs_.setOwner(window);
}

LRESULT CALLBACK Win32Platform::messageProc(HWND hwnd, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_HOTKEY) {
        if (self->pressHandler_) self->pressHandler_(static_cast<int>(wParam));
        return 0;
    }
    if (self && message == Win32InputHook::kPressMessage) {
        self->hook_.deliverPending();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- mouse: absolute positions over the primary monitor, as the core computed them

void Win32Platform::send(DWORD flags, std::int32_t ax, std::int32_t ay) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ax;
    input.mi.dy = ay;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

void Win32Platform::moveTo(std::int32_t ax, std::int32_t ay) {
    send(0, ax, ay);
}

void Win32Platform::press(MouseButton button, std::int32_t ax, std::int32_t ay) {
    send(button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN, ax, ay);
}

void Win32Platform::release(MouseButton button, std::int32_t ax, std::int32_t ay) {
    send(button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP, ax, ay);
}

// --- screen: physical pixels, since the process is per-monitor DPI aware

int Win32Platform::width() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int Win32Platform::height() {
    return GetSystemMetrics(SM_CYSCREEN);
}

// --- clock

void Win32Platform::sleep(int ms) {
    sleepUntil(monotonicMicros() + std::int64_t{ms} * 1000);
}

std::uint32_t Win32Platform::tickCount() {
    return GetTickCount();  // the clock input messages are stamped with
}

std::int64_t Win32Platform::monotonicMicros() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart / frequency_.QuadPart * 1'000'000 +
           now.QuadPart % frequency_.QuadPart * 1'000'000 / frequency_.QuadPart;
}

void Win32Platform::sleepUntil(std::int64_t deadlineMicros) {
    // The default timer tick is 15.6 ms; a run's 10 ms slices need 1 ms, for the wait only.
    timeBeginPeriod(1);
    for (;;) {
        // Sleep may end early or late: the clock is read again after every wait.
        const std::int64_t left = deadlineMicros - monotonicMicros();
        if (left <= 0) break;
        if (left >= 2000)
            Sleep(static_cast<DWORD>(left / 1000 - 1));
        else
            Sleep(left >= 1000 ? 1 : 0);
    }
    timeEndPeriod(1);
}

// --- message pump

void dispatch(MSG& msg, HWND mainWindow) {
    if (mainWindow && IsDialogMessageW(mainWindow, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Win32Platform::processMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The main loop must see it too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        dispatch(msg, mainWindow_);
    }
}

// --- hotkeys

std::uint16_t Win32Platform::globalAddAtom(const std::string& name) {
    return GlobalAddAtomW(wide(name).c_str());
}

void Win32Platform::globalDeleteAtom(std::uint16_t atom) {
    GlobalDeleteAtom(atom);
}

bool Win32Platform::registerHotKey(int id, std::uint32_t modifiers, std::uint32_t vk) {
    // The core's kMod* mask is the system's MOD_* mask.
    return RegisterHotKey(messageWindow_, id, modifiers, vk) != 0;
}

void Win32Platform::unregisterHotKey(int id) {
    UnregisterHotKey(messageWindow_, id);
}

void Win32Platform::setPressHandler(std::function<void(int id)> handler) {
    pressHandler_ = std::move(handler);
}

}  // namespace platform::win32
