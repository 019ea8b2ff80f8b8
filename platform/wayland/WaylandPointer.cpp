#include "platform/wayland/WaylandPointer.h"

#include <wayland-client.h>

#include <cstring>

#include "platform/wayland/RouteConnection.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace pressark::platform::wayland {

struct WaylandPointer::Connection : RouteConnection {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;

    ~Connection() {
        if (pointer) zwlr_virtual_pointer_v1_destroy(pointer);
        if (manager) zwlr_virtual_pointer_manager_v1_destroy(manager);
        if (seat) wl_seat_destroy(seat);
    }
};

namespace {

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto* c = static_cast<WaylandPointer::Connection*>(data);
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        c->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !c->seat) {
        // The first seat is kept. A further one falls through to the outputs, which ignore it
        // because its interface is not wl_output.
        c->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else {
        c->outputs.global(registry, name, interface, version);
    }
}

void globalRemove(void* data, wl_registry*, uint32_t name) {
    // The registry gives only a number here, whatever kind of global went away; one that belongs
    // to no output is ignored.
    static_cast<WaylandPointer::Connection*>(data)->outputs.globalRemove(name);
}

const wl_registry_listener kRegistryListener = {global, globalRemove};

}  // namespace

// Asks on a short-lived connection, which the destructor of c closes on every return. One round
// trip is enough, since only the presence of the manager matters and not the outputs' details.
bool compositorOffersVirtualPointer() {
    WaylandPointer::Connection c;
    c.display = wl_display_connect(nullptr);
    if (!c.display) return false;
    c.registry = wl_display_get_registry(c.display);
    wl_registry_add_listener(c.registry, &kRegistryListener, &c);
    return wl_display_roundtrip(c.display) >= 0 && c.manager != nullptr;
}

WaylandPointer::WaylandPointer(Clock& clock) : c_(std::make_unique<Connection>()), clock_(clock) {
    c_->display = wl_display_connect(nullptr);
    if (!c_->display) return;
    c_->registry = wl_display_get_registry(c_->display);
    wl_registry_add_listener(c_->registry, &kRegistryListener, c_.get());
    // The globals, then the outputs' own events.
    wl_display_roundtrip(c_->display);
    // The outputs are bound while the first reply is handled, so their position, mode and scale
    // can come only with a second. With one round trip the screen would measure 0 by 0.
    wl_display_roundtrip(c_->display);
}

WaylandPointer::~WaylandPointer() {
    // This comes before the round trip below, which then also covers the releases sent here. The
    // connection is taken down after this body, and the clock must still be alive for the
    // timestamps.
    releaseAll();
    // The compositor drops the events of a pointer that goes away before it has handled them:
    // a run's last release would be lost when the program ends right after it.
    if (c_->pointer && c_->connected()) wl_display_roundtrip(c_->display);
}

// The display is asked about first, as the later answers mean nothing without it. An empty text
// means that clicks can be made.
std::string WaylandPointer::unavailableReason() {
    if (!c_->display)
        return kNoCompositor;
    if (!c_->manager)
        return "This Wayland compositor offers no virtual pointer to programs, so nothing can be "
               "clicked in its native windows. Start Pressark with --backend x11 to click X "
               "applications through XWayland.";
    if (!c_->connected())
        return kConnectionLost;
    if (c_->outputs.empty()) return kNoScreen;
    return {};
}

RouteConnection& WaylandPointer::connection() {
    return *c_;
}

// One pointer for the whole life of the program: the compositor delivers nothing from a
// virtual pointer made just for one click and destroyed right after it.
bool WaylandPointer::ensurePointer() {
    if (!c_->connected() || !c_->manager) return false;
    if (!c_->pointer)
        c_->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(c_->manager, c_->seat);
    return true;
}

void WaylandPointer::moveTo(std::int32_t px, std::int32_t py) {
    readEvents();
    if (!ensurePointer() || c_->outputs.empty()) return;
    int x = 0, y = 0;
    c_->outputs.toLayout(px, py, x, y);
    // Absolute motion spans the box around all outputs.
    const OutputRect box = c_->outputs.bounds();
    zwlr_virtual_pointer_v1_motion_absolute(
        c_->pointer, clock_.tickCount(), static_cast<std::uint32_t>(x - box.x),
        static_cast<std::uint32_t>(y - box.y), static_cast<std::uint32_t>(box.width),
        static_cast<std::uint32_t>(box.height));
    zwlr_virtual_pointer_v1_frame(c_->pointer);
    c_->flush();  // each event reaches the compositor as it is made, not at the next pump
}

bool WaylandPointer::sendButton(MouseButton button, bool down) {
    if (!ensurePointer()) return false;
    zwlr_virtual_pointer_v1_button(
        c_->pointer, clock_.tickCount(), evdev::inputCodeOf(button),
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(c_->pointer);
    c_->flush();
    return true;
}

std::string WaylandPointer::pointerUnreadableReason() {
    return "The Wayland virtual pointer can move the pointer but cannot read where it is, so "
           "entries \"at the pointer\" cannot be played here. Start Pressark with --backend x11 "
           "to play them to X applications through XWayland.";
}

}  // namespace pressark::platform::wayland
