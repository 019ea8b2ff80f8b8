#include "platform/win32/Win32Platform.h"

#include <mmsystem.h>

#include "platform/win32/AbsolutePosition.h"
#include "platform/win32/MessageWindow.h"
#include "platform/win32/Wide.h"

namespace pressark::platform::win32 {

namespace {
constexpr const wchar_t* kMessageClass = L"PressarkMessages";
constexpr const wchar_t* kDisplayClass = L"PressarkDisplayChanges";

// Windows 11 gives a process whose windows are all hidden or minimised the default timer
// resolution whatever it asked for, and may run a process in the background at low speed
// (EcoQoS). A run plays from the tray or minimised as often as in view, so this process opts
// out of both; idle, it only waits for messages. Older systems refuse the call; nothing then
// changes.
void keepTimingInBackground() {
    PROCESS_POWER_THROTTLING_STATE state{};
    state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
    state.ControlMask =
        PROCESS_POWER_THROTTLING_EXECUTION_SPEED | PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
    state.StateMask = 0;  // neither throttled
    SetProcessInformation(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof state);
}
}  // namespace

Win32Platform::Win32Platform(std::string programPath, std::string builtVersion)
    : installation_(std::move(programPath), std::move(builtVersion)) {
    QueryPerformanceFrequency(&frequency_);
    keepTimingInBackground();
    messageWindow_ = createMessageWindow(kMessageClass, messageProc, this);
    displayWindow_ = createHiddenTopLevelWindow(kDisplayClass, messageProc, this);
    hook_.setGuiWindow(messageWindow_);
}

Win32Platform::~Win32Platform() {
    // Atoms are the system's, not the process's: none may outlive the program.
    while (!atoms_.empty()) unbind(atoms_.begin()->first);
    if (messageWindow_) DestroyWindow(messageWindow_);
    if (displayWindow_) DestroyWindow(displayWindow_);
    if (runMutex_) CloseHandle(runMutex_);
}

std::string Win32Platform::tryLock() {
    // Local: the session's own; a mutex is held by the thread that waited for it, the GUI
    // thread, which every run plays on.
    if (!runMutex_) runMutex_ = CreateMutexW(nullptr, FALSE, L"Local\\Ombrix.Pressark.Run");
    if (runMutex_ && WaitForSingleObject(runMutex_, 0) == WAIT_TIMEOUT)
        return "Another Pressark run is playing in this session; pressark --stop stops it.";
    runDesktop_ = desktopNow();
    // The system timer ticks every 15.6 ms by default; a run's slices and holds need 1 ms,
    // asked for once for the whole run rather than around each wait, where it lapsed between
    // the waits, twice a slice.
    timeBeginPeriod(1);
    guard_.start();
    return {};
}

void Win32Platform::unlock() {
    runDesktop_.reset();
    timeEndPeriod(1);
    if (runMutex_) ReleaseMutex(runMutex_);
}

void Win32Platform::screenChanged() {
    if (runDesktop_) runDesktop_ = desktopNow();
}

Platform Win32Platform::platform() {
    return Platform{*this, *this, *this,    *this,  *this,
                    *this, hook_, dialogs_, files_, installation_};
}

void Win32Platform::setMainWindow(HWND window) {
    mainWindow_ = window;
    dialogs_.setOwner(window);
}

LRESULT CALLBACK Win32Platform::messageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = ownerOf<Win32Platform>(hwnd);
    if (self && message == WM_HOTKEY) {
        self->hotkeyPressed(static_cast<ATOM>(wParam));
        return 0;
    }
    if (self && message == WM_DISPLAYCHANGE) self->screenChanged();  // and on to DefWindowProc
    if (self && message == Win32InputHook::kPressMessage) {
        self->hook_.deliverPending();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- mouse: pixels of the desktop, sent as absolute positions over the virtual screen

void Win32Platform::send(DWORD flags, std::int32_t x, std::int32_t y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // A run's virtual screen, read as it took the run lock (and again after a display
    // change); outside a run, as it is now.
    const VirtualScreen screen = runDesktop_ ? runDesktop_->screen : desktopNow().screen;
    const AbsoluteValue value = absoluteValueOnDesktop(x, y, screen);
    input.mi.dx = value.dx;
    input.mi.dy = value.dy;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

void Win32Platform::moveTo(std::int32_t x, std::int32_t y) {
    send(0, x, y);
}

namespace {

unsigned guardBit(MouseButton button) {
    return button == MouseButton::Left     ? ReleaseGuard::kLeft
           : button == MouseButton::Middle ? ReleaseGuard::kMiddle
                                           : ReleaseGuard::kRight;
}

}  // namespace

// The guardian hears of a press before it is sent, and of a release after.
void Win32Platform::press(MouseButton button, std::int32_t x, std::int32_t y) {
    guard_.held(held_ |= guardBit(button));
    send(button == MouseButton::Left     ? MOUSEEVENTF_LEFTDOWN
         : button == MouseButton::Middle ? MOUSEEVENTF_MIDDLEDOWN
                                         : MOUSEEVENTF_RIGHTDOWN,
         x, y);
}

void Win32Platform::release(MouseButton button, std::int32_t x, std::int32_t y) {
    send(button == MouseButton::Left     ? MOUSEEVENTF_LEFTUP
         : button == MouseButton::Middle ? MOUSEEVENTF_MIDDLEUP
                                         : MOUSEEVENTF_RIGHTUP,
         x, y);
    guard_.held(held_ &= ~guardBit(button));
}

// Screen coordinates have the primary monitor's top-left corner at 0, 0; physical pixels, since
// the process is per-monitor DPI aware.
std::optional<PixelPoint> Win32Platform::pointerPosition() {
    POINT p{};
    if (!GetCursorPos(&p)) return std::nullopt;
    return PixelPoint{p.x, p.y};
}

// --- screen: physical pixels, since the process is per-monitor DPI aware

int Win32Platform::width() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int Win32Platform::height() {
    return GetSystemMetrics(SM_CYSCREEN);
}

namespace {

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    auto& monitors = *reinterpret_cast<std::vector<PixelRect>*>(list);
    const RECT& r = info.rcMonitor;
    const PixelRect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), rect);
    else
        monitors.push_back(rect);
    return TRUE;
}

}  // namespace

Win32Platform::Desktop Win32Platform::desktopNow() {
    Desktop desktop;
    desktop.screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&desktop.monitors));
    // A session without a monitor to tell of (a service's desktop) still has the primary's size.
    if (desktop.monitors.empty())
        desktop.monitors.push_back(
            {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    return desktop;
}

std::vector<PixelRect> Win32Platform::monitors() {
    return runDesktop_ ? runDesktop_->monitors : desktopNow().monitors;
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
    for (;;) {
        // Sleep may end early or late: the clock is read again after every wait.
        const std::int64_t left = deadlineMicros - monotonicMicros();
        if (left <= 0) break;
        if (left >= 2000)
            Sleep(static_cast<DWORD>(left / 1000 - 1));
        else if (left >= 1000)
            Sleep(1);
        else
            YieldProcessor();  // not Sleep(0): under Wine that yields to whatever else runs
    }
}

// --- message pump

bool Win32Platform::waitForMessage(std::int64_t deadlineMicros) {
    const UINT kinds = paintsHeld_ ? QS_ALLINPUT & ~QS_PAINT : QS_ALLINPUT;
    bool message = false;
    for (;;) {
        // As sleepUntil: the wait may end early or late, the clock is read again after it.
        const std::int64_t left = deadlineMicros - monotonicMicros();
        if (left <= 0) break;
        if (left >= 2000) {
            const DWORD ms = static_cast<DWORD>(left / 1000 - 1);
            if (MsgWaitForMultipleObjectsEx(0, nullptr, ms, kinds, MWMO_INPUTAVAILABLE) ==
                WAIT_OBJECT_0) {
                message = true;
                break;
            }
        } else if (left >= 1000) {
            Sleep(1);
        } else {
            YieldProcessor();
        }
    }
    return message;
}

namespace {

std::function<bool(const MSG&)>& keyFilter() {
    static std::function<bool(const MSG&)> filter;
    return filter;
}

}  // namespace

void setKeyFilter(std::function<bool(const MSG&)> filter) {
    keyFilter() = std::move(filter);
}

void dispatch(MSG& msg, HWND mainWindow) {
    if (mainWindow && keyFilter() && keyFilter()(msg)) return;
    if (mainWindow && IsDialogMessageW(mainWindow, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Win32Platform::processMessages() {
    // Every kind of message but WM_PAINT (posted ones include hotkeys and timers).
    const UINT kinds = paintsHeld_ ? QS_ALLINPUT & ~QS_PAINT : QS_ALLINPUT;
    const UINT filter = paintsHeld_ ? PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE : 0;
    MSG msg;
    // Asked first whether anything waits: under Wine a PeekMessage that finds nothing also
    // yields the processor, which on a busy machine costs milliseconds, and a run pumps at
    // every 10 ms slice.
    while (HIWORD(GetQueueStatus(kinds)) != 0 &&
           PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | filter)) {
        if (msg.message == WM_QUIT) {
            // The main loop must see it too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        dispatch(msg, mainWindow_);
    }
}

// --- hotkeys

bool Win32Platform::bind(int id, const std::string& name, platform::HotkeyCombo combo) {
    unbind(id);  // a second bind of the id would leave its first atom counted for ever
    const ATOM atom = GlobalAddAtomW(wide(name).c_str());
    if (atom == 0) return false;
    atoms_[id] = atom;
    UINT modifiers = 0;
    if (combo.shift()) modifiers |= MOD_SHIFT;
    if (combo.alt()) modifiers |= MOD_ALT;
    if (combo.ctrl()) modifiers |= MOD_CONTROL;
    // Registered under its atom: WM_HOTKEY names the atom, which hotkeyPressed maps back.
    return RegisterHotKey(messageWindow_, atom, modifiers, combo.key()) != 0;
}

void Win32Platform::unbind(int id) {
    const auto bound = atoms_.find(id);
    if (bound == atoms_.end()) return;
    UnregisterHotKey(messageWindow_, bound->second);
    GlobalDeleteAtom(bound->second);
    atoms_.erase(bound);
}

void Win32Platform::hotkeyPressed(ATOM atom) {
    for (const auto& [id, bound] : atoms_)
        if (bound == atom) {
            if (pressHandler_) pressHandler_(id);
            return;
        }
}

void Win32Platform::setPressHandler(std::function<void(int id)> handler) {
    pressHandler_ = std::move(handler);
}

}  // namespace pressark::platform::win32
