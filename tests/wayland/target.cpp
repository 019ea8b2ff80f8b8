// A plain Wayland window for the tests: it fills what the compositor gives it and prints every
// pointer button event it gets, one line each, as soon as it comes:
//   size WIDTH HEIGHT                  (each time the compositor gives it a new size)
//   press|release BUTTON X Y TIME      (BUTTON 1 left, 3 right; X, Y surface pixels; TIME ms)
//   token TOKEN                        (after each press, where the compositor offers
//                                       xdg-activation: what a launcher clicked there would
//                                       hand the program it starts, XDG_ACTIVATION_TOKEN)
// With --fullscreen it asks to cover its output; --fullscreen N, the compositor's Nth output
// (0 the first it announces).
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

wl_compositor* compositor;
wl_shm* shm;
xdg_wm_base* wmBase;
wl_seat* seat;
xdg_activation_v1* activation;
std::vector<wl_output*> outputs;
wl_surface* surface;
xdg_surface* xdgSurface;
xdg_toplevel* toplevel;
// The size for the next paint: toplevelConfigure stores it, surfaceConfigure paints with it.
int width = 0, height = 0;
// The size last printed, kept apart so that a repeated configure prints no second line.
int shownWidth = 0, shownHeight = 0;
// The last known pointer position. Button events carry no coordinates, so enter and motion have to
// keep this current.
double px = 0, py = 0;

void paint() {
    if (width <= 0 || height <= 0) return;
    const int stride = width * 4, size = stride * height;
    const int fd = memfd_create("target", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return;
    auto* pixels =
        static_cast<uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    for (int i = 0; i < width * height; ++i) pixels[i] = 0xff306030;  // dark green
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, width, height);
    wl_surface_commit(surface);
}

void wmPing(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener kWmListener = {wmPing};

// This event closes a configure sequence, so toplevelConfigure has already stored the size that is
// painted here.
void surfaceConfigure(void*, xdg_surface* s, uint32_t serial) {
    // The acknowledgement must precede the commit in paint, which is then taken as the answer to
    // this configure.
    xdg_surface_ack_configure(s, serial);
    paint();
    if (width != shownWidth || height != shownHeight) {
        shownWidth = width;
        shownHeight = height;
        std::printf("size %d %d\n", width, height);
        std::fflush(stdout);
    }
}
const xdg_surface_listener kSurfaceListener = {surfaceConfigure};

void toplevelConfigure(void*, xdg_toplevel*, int32_t w, int32_t h, wl_array*) {
    if (w > 0 && h > 0) {
        width = w;
        height = h;
    } else if (width == 0) {
        width = 640;
        height = 480;
    }
}
void toplevelClose(void*, xdg_toplevel*) {}
const xdg_toplevel_listener kToplevelListener = {toplevelConfigure, toplevelClose, nullptr,
                                                 nullptr};

void enter(void*, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
    px = wl_fixed_to_double(x);
    py = wl_fixed_to_double(y);
}
void leave(void*, wl_pointer*, uint32_t, wl_surface*) {}
void motion(void*, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    px = wl_fixed_to_double(x);
    py = wl_fixed_to_double(y);
}
void tokenDone(void*, xdg_activation_token_v1* token, const char* text) {
    std::printf("token %s\n", text);
    std::fflush(stdout);
    xdg_activation_token_v1_destroy(token);
}
const xdg_activation_token_v1_listener kTokenListener = {tokenDone};

void button(void*, wl_pointer*, uint32_t serial, uint32_t time, uint32_t which, uint32_t state) {
    const int number = which == BTN_LEFT ? 1 : which == BTN_RIGHT ? 3 : which == BTN_MIDDLE ? 2 : 0;
    const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
    std::printf("%s %d %g %g %u\n", pressed ? "press" : "release", number, px, py, time);
    std::fflush(stdout);
    if (!pressed || !activation) return;
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(token, &kTokenListener, nullptr);
    xdg_activation_token_v1_set_serial(token, serial, seat);
    xdg_activation_token_v1_set_surface(token, surface);
    xdg_activation_token_v1_commit(token);
}
void axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
const wl_pointer_listener kPointerListener = {enter,   leave,   motion,  button,  axis,
                                              nullptr, nullptr, nullptr, nullptr, nullptr};

// A compositor with no input devices has no pointer until a virtual one appears, takes it away
// when the last one goes, and KWin may announce the seat anew as devices come and go: each
// announcement takes a fresh pointer.
void capabilities(void*, wl_seat* s, uint32_t caps) {
    // Static, so that the next announcement finds the pointer taken by the previous one.
    static wl_pointer* pointer = nullptr;
    if (pointer) {
        // A pointer left in place would keep its listener, and each press would be printed twice.
        wl_pointer_destroy(pointer);
        pointer = nullptr;
    }
    if (caps & WL_SEAT_CAPABILITY_POINTER) {
        pointer = wl_seat_get_pointer(s);
        wl_pointer_add_listener(pointer, &kPointerListener, nullptr);
    }
}
void seatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {capabilities, seatName};

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        wmBase =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    else if (std::strcmp(interface, wl_output_interface.name) == 0)
        outputs.push_back(
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1)));
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {global, globalRemove};

}  // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "target: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, nullptr);
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wmBase || !seat) {
        std::fprintf(stderr, "target: the compositor lacks a global it needs\n");
        return 1;
    }
    xdg_wm_base_add_listener(wmBase, &kWmListener, nullptr);
    wl_seat_add_listener(seat, &kSeatListener, nullptr);
    surface = wl_compositor_create_surface(compositor);
    xdgSurface = xdg_wm_base_get_xdg_surface(wmBase, surface);
    xdg_surface_add_listener(xdgSurface, &kSurfaceListener, nullptr);
    toplevel = xdg_surface_get_toplevel(xdgSurface);
    xdg_toplevel_add_listener(toplevel, &kToplevelListener, nullptr);
    xdg_toplevel_set_app_id(toplevel, "target");
    xdg_toplevel_set_title(toplevel, "target");
    if (argc > 1 && std::strcmp(argv[1], "--fullscreen") == 0) {
        const std::size_t n = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
        if (argc > 2 && n >= outputs.size()) {
            std::fprintf(stderr, "target: no output %zu\n", n);
            return 1;
        }
        xdg_toplevel_set_fullscreen(toplevel, argc > 2 ? outputs[n] : nullptr);
    }
    wl_surface_commit(surface);
    while (wl_display_dispatch(display) != -1) {
    }
    return 0;
}
