// The test's own hand on the pointer of a Wayland desktop: one device, kept for the whole
// session so that the seat has a pointer from the start (a compositor without input devices has
// none, and KWin's seat gets one only at a new device's first event, whose press is lost).
// Drives whichever the compositor offers: the wlroots virtual pointer (sway) or KWin's fake
// input (which KWin offers only to a program whose desktop entry names it by its absolute
// path). Reads commands from standard input and answers "ok" to each once the compositor has
// taken it:
//   move X Y       absolute position on the layout (the first output at 0,0 is all there is)
//   click          left press and release
//   wheel N        N wheel steps, down when N > 0, up when N < 0
#include <linux/input-event-codes.h>
#include <time.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "fake-input-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

zwlr_virtual_pointer_manager_v1* manager;
org_kde_kwin_fake_input* fakeInput;
wl_seat* seat;
wl_output* output;
int width = 0, height = 0;

std::uint32_t now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint32_t>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

// The wlroots virtual pointer: absolute positions are given against the output's size.
struct VirtualPointer {
    zwlr_virtual_pointer_v1* pointer;

    void move(int x, int y) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), static_cast<std::uint32_t>(x),
                                                static_cast<std::uint32_t>(y), width, height);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
    void button(std::uint32_t state) {
        zwlr_virtual_pointer_v1_button(pointer, now(), BTN_LEFT, state);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
    void wheelStep(int sign) {
        zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
        zwlr_virtual_pointer_v1_axis_discrete(pointer, now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                              wl_fixed_from_int(15 * sign), sign);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
    void destroy() { zwlr_virtual_pointer_v1_destroy(pointer); }
};

// KWin's fake input: positions on the layout, no time stamps (KWin stamps what it takes).
struct FakeInput {
    void move(int x, int y) {
        org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_int(x),
                                                        wl_fixed_from_int(y));
    }
    void button(std::uint32_t state) { org_kde_kwin_fake_input_button(fakeInput, BTN_LEFT, state); }
    void wheelStep(int sign) {
        org_kde_kwin_fake_input_axis(fakeInput, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                     wl_fixed_from_int(15 * sign));
    }
    void destroy() { org_kde_kwin_fake_input_destroy(fakeInput); }
};

template <class Device>
int serve(wl_display* display, Device device) {
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "move") {
            int x = 0, y = 0;
            in >> x >> y;
            device.move(x, y);
        } else if (command == "click") {
            device.button(WL_POINTER_BUTTON_STATE_PRESSED);
            device.button(WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (command == "wheel") {
            int steps = 0;
            in >> steps;
            for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
                device.wheelStep(steps < 0 ? -1 : 1);
        }
        wl_display_roundtrip(display);
        std::printf("ok\n");
        std::fflush(stdout);
    }
    device.destroy();
    wl_display_roundtrip(display);
    return 0;
}

void geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
              const char*, int32_t) {}
void mode(void*, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t) {
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        width = w;
        height = h;
    }
}
void done(void*, wl_output*) {}
void scale(void*, wl_output*, int32_t) {}
const wl_output_listener kOutputListener = {geometry, mode, done, scale, nullptr, nullptr};

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, wl_output_interface.name) == 0 && !output) {
        output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
        wl_output_add_listener(output, &kOutputListener, nullptr);
    }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {global, globalRemove};

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return 1;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, nullptr);
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    if (manager && width > 0)
        return serve(display, VirtualPointer{zwlr_virtual_pointer_manager_v1_create_virtual_pointer(
                                  manager, seat)});
    if (fakeInput) {
        org_kde_kwin_fake_input_authenticate(fakeInput, "test pointer", "clicks for the tests");
        // The device's first event gives the seat its pointer; a move loses nothing.
        FakeInput device;
        device.move(1, 1);
        return serve(display, device);
    }
    std::fprintf(stderr, "pointer: neither a virtual pointer with an output nor fake input\n");
    return 1;
}
