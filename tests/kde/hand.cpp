// The test's own hand on KWin's pointer: one fake input device, kept for the whole session so
// that the seat has a pointer from the start (KWin's seat gets one only at a new device's first
// event, and that event's press is lost). Reads commands from standard input and answers "ok"
// to each once KWin has taken it:
//   move X Y       absolute position on the layout
//   click          left press and release
//   wheel N        N wheel steps, down when N > 0, up when N < 0
// KWin offers fake input only to a program whose desktop entry names it by its absolute path.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "fake-input-client-protocol.h"

namespace {

org_kde_kwin_fake_input* input;

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3));
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {global, globalRemove};

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return 1;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, nullptr);
    wl_display_roundtrip(display);
    if (!input) {
        std::fprintf(stderr, "hand: KWin offers no fake input to this program\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(input, "test hand", "clicks for the tests");
    // The device's first event gives the seat its pointer; a move loses nothing.
    org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(1),
                                                    wl_fixed_from_int(1));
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
            org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(x),
                                                            wl_fixed_from_int(y));
        } else if (command == "click") {
            for (auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED})
                org_kde_kwin_fake_input_button(input, BTN_LEFT, state);
        } else if (command == "wheel") {
            int steps = 0;
            in >> steps;
            for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
                org_kde_kwin_fake_input_axis(input, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                             wl_fixed_from_int(steps < 0 ? -15 : 15));
        }
        wl_display_roundtrip(display);
        std::printf("ok\n");
        std::fflush(stdout);
    }
    org_kde_kwin_fake_input_destroy(input);
    wl_display_roundtrip(display);
    return 0;
}
