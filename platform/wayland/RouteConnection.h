#pragma once
// A pointer route's own connection to the compositor: what both routes keep on it (the
// registry, the outputs, the buttons held down) and how it ends.

#include <wayland-client.h>

#include "platform/evdev/PressedButtons.h"
#include "platform/wayland/WaylandOutputs.h"

namespace pressark::platform::wayland {

struct RouteConnection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    WaylandOutputs outputs;
    evdev::PressedButtons pressed;

    RouteConnection() = default;
    RouteConnection(const RouteConnection&) = delete;  // the registry listener holds its address
    RouteConnection& operator=(const RouteConnection&) = delete;
    // A route's connection destroys its own protocol objects first, in its destructor.
    ~RouteConnection() {
        outputs.clear();
        if (registry) wl_registry_destroy(registry);
        if (display) {
            wl_display_flush(display);
            wl_display_disconnect(display);
        }
    }

    bool connected() const { return display && wl_display_get_error(display) == 0; }

    void flush() {
        if (connected()) wl_display_flush(display);
    }
};

}  // namespace pressark::platform::wayland
