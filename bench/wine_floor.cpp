// The floor under the Windows program's playback figures: the same entries as the bench's list
// played through the same platform calls and on the player's own schedule (SliceSchedule: a
// pump, move, the wait for the press's time, press, the 10 ms hold from the press, release,
// then the delay in 10 ms slices each followed by a pump), but with no window: the pumps find nothing to do. What the
// program's run costs beyond this is its own work: selecting the row, refilling the fields,
// painting. bench/wine-playback.sh runs it beside click_target.exe, which stamps the presses.
// With --idle-window the process shows a window that never changes, as the program does: under
// Wine a process with windows pays more for its pumps and for SendInput than one without.
//   pressark_wine_floor ENTRIES DELAY X Y [--idle-window]
// Prints, on its own clock, the mean and p99 of the hold and of the press-to-press period.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/playback/SliceSchedule.h"
#include "platform/win32/Win32Platform.h"

using namespace pressark;

int main(int argc, char** argv) {
    const bool idleWindow = argc == 6 && !std::strcmp(argv[5], "--idle-window");
    if (argc != 5 && !idleWindow) {
        std::fprintf(stderr, "usage: %s ENTRIES DELAY X Y [--idle-window]\n", argv[0]);
        return 2;
    }
    const int entries = std::atoi(argv[1]);
    const int delay = std::atoi(argv[2]);
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    platform::win32::Win32Platform system("C:\\nonexistent\\pressark-floor.exe", "");
    platform::Platform p = system.platform();
    if (idleWindow) {
        // A window that never changes: what a process pays under Wine for having one.
        HWND w = CreateWindowExW(0, L"STATIC", L"Pressark floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 500, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
        for (int k = 0; k < 4; ++k)
            CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"100", WS_CHILD | WS_VISIBLE, 10,
                            10 + 30 * k, 100, 24, w, nullptr, nullptr, nullptr);
        SetForegroundWindow(w);
        for (int k = 0; k < 50; ++k) {  // shown and painted before the first entry
            p.pump.processMessages();
            Sleep(10);
        }
    }

    std::vector<double> hold, period;
    std::int64_t lastPress = 0;
    p.runLock.tryLock();
    playback::SliceSchedule schedule(p.clock, p.pump.pumpLeadMicros());
    for (int i = 0; i < entries; ++i) {
        schedule.pump(p.pump);
        const std::int32_t px = x + i % 8, py = y + i / 8 % 8;
        p.mouse.moveTo(px, py);
        while (!schedule.waitForPress(p.pump)) schedule.pump(p.pump);
        p.mouse.press(platform::MouseButton::Left, px, py);
        const std::int64_t pressed = p.clock.monotonicMicros();
        if (lastPress) period.push_back((pressed - lastPress) / 1000.0);
        lastPress = pressed;
        schedule.hold(10, pressed);
        hold.push_back((p.clock.monotonicMicros() - pressed) / 1000.0);
        p.mouse.release(platform::MouseButton::Left, px, py);
        for (int waited = 0; waited < delay; waited += playback::SliceSchedule::kSliceMs) {
            schedule.waitSlice();
            schedule.pump(p.pump);
        }
    }
    p.runLock.unlock();
    auto stats = [](const char* name, std::vector<double> v) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        double s = 0;
        for (double d : v) s += d;
        std::fprintf(stderr, "%s: mean %.3f ms median %.3f p99 %.3f max %.3f\n", name,
                     s / v.size(), v[v.size() / 2], v[v.size() * 99 / 100], v.back());
    };
    stats("hold", hold);
    stats("press->press", period);
    return 0;
}
