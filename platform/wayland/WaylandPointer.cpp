#include "platform/wayland/WaylandPointer.h"

#include <linux/input-event-codes.h>
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace pressark::platform::wayland {

namespace {

struct Output {
    std::uint32_t name = 0;
    wl_output* proxy = nullptr;
    int x = 0, y = 0;                   // geometry: the position in the layout
    int modeWidth = 0, modeHeight = 0;  // the current mode, in device pixels
    int scale = 1;
    OutputRect rect() const {
        const int s = std::max(scale, 1);
        return {x, y, modeWidth / s, modeHeight / s};
    }
};

}  // namespace

struct WaylandPointer::Connection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    std::vector<Output> outputs;
    bool leftDown = false, rightDown = false, middleDown = false;

    ~Connection() {
        if (pointer) zwlr_virtual_pointer_v1_destroy(pointer);
        if (manager) zwlr_virtual_pointer_manager_v1_destroy(manager);
        for (Output& o : outputs) wl_output_destroy(o.proxy);
        if (seat) wl_seat_destroy(seat);
        if (registry) wl_registry_destroy(registry);
        if (display) {
            wl_display_flush(display);
            wl_display_disconnect(display);
        }
    }

    Output* find(wl_output* proxy) {
        for (Output& o : outputs)
            if (o.proxy == proxy) return &o;
        return nullptr;
    }

    OutputRect primary() const {
        for (const Output& o : outputs)
            if (o.x == 0 && o.y == 0) return o.rect();
        return outputs.empty() ? OutputRect{} : outputs.front().rect();
    }

    bool connected() const { return display && wl_display_get_error(display) == 0; }

    void flush() {
        if (connected()) wl_display_flush(display);
    }
};

namespace {

void outputGeometry(void* data, wl_output* proxy, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                    const char*, const char*, int32_t) {
    if (Output* o = static_cast<WaylandPointer::Connection*>(data)->find(proxy)) {
        o->x = x;
        o->y = y;
    }
}
void outputMode(void* data, wl_output* proxy, uint32_t flags, int32_t width, int32_t height,
                int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    if (Output* o = static_cast<WaylandPointer::Connection*>(data)->find(proxy)) {
        o->modeWidth = width;
        o->modeHeight = height;
    }
}
void outputDone(void*, wl_output*) {}
void outputScale(void* data, wl_output* proxy, int32_t factor) {
    if (Output* o = static_cast<WaylandPointer::Connection*>(data)->find(proxy)) o->scale = factor;
}
void outputText(void*, wl_output*, const char*) {}  // bound below the version that sends it
const wl_output_listener kOutputListener = {outputGeometry, outputMode, outputDone,
                                            outputScale,    outputText, outputText};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto* c = static_cast<WaylandPointer::Connection*>(data);
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        c->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !c->seat) {
        c->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        Output o;
        o.name = name;
        o.proxy = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
        c->outputs.push_back(o);
        wl_output_add_listener(o.proxy, &kOutputListener, c);
    }
}

void globalRemove(void* data, wl_registry*, uint32_t name) {
    auto* c = static_cast<WaylandPointer::Connection*>(data);
    auto gone = std::find_if(c->outputs.begin(), c->outputs.end(),
                             [name](const Output& o) { return o.name == name; });
    if (gone == c->outputs.end()) return;
    wl_output_destroy(gone->proxy);
    c->outputs.erase(gone);
}

const wl_registry_listener kRegistryListener = {global, globalRemove};

}  // namespace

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
    wl_display_roundtrip(c_->display);
}

WaylandPointer::~WaylandPointer() {
    releaseAll();
    // The compositor drops the events of a pointer that goes away before it has handled them:
    // a run's last release would be lost when the program ends right after it.
    if (c_->pointer && c_->connected()) wl_display_roundtrip(c_->display);
}

std::string WaylandPointer::unavailableReason() {
    if (!c_->display)
        return "Pressark cannot reach the Wayland compositor (WAYLAND_DISPLAY), so nothing can "
               "be clicked.";
    if (!c_->manager)
        return "This Wayland compositor offers no virtual pointer to programs, so nothing can be "
               "clicked in its native windows. Start Pressark with --backend x11 to click X "
               "applications through XWayland.";
    if (!c_->connected())
        return "The connection to the Wayland compositor was lost; start Pressark again.";
    if (c_->outputs.empty()) return "The Wayland compositor shows no screen to click on.";
    return {};
}

void WaylandPointer::readEvents() {
    wl_display* d = c_->display;
    if (!c_->connected()) return;
    while (wl_display_prepare_read(d) != 0) wl_display_dispatch_pending(d);
    wl_display_flush(d);
    pollfd p{wl_display_get_fd(d), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0)
        wl_display_read_events(d);
    else
        wl_display_cancel_read(d);
    wl_display_dispatch_pending(d);
}

int WaylandPointer::width() {
    readEvents();
    return c_->primary().width;
}

int WaylandPointer::height() {
    readEvents();
    return c_->primary().height;
}

// One pointer for the whole life of the program: the compositor delivers nothing from a
// virtual pointer made just for one click and destroyed right after it.
bool WaylandPointer::ensurePointer_() {
    if (!c_->connected() || !c_->manager) return false;
    if (!c_->pointer)
        c_->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(c_->manager, c_->seat);
    return true;
}

void WaylandPointer::moveTo(std::int32_t px, std::int32_t py) {
    readEvents();
    if (!ensurePointer_() || c_->outputs.empty()) return;
    const OutputRect primary = c_->primary();
    // The point in the layout; one that no output holds goes to the nearest point of the
    // primary output, as the pointer could not be there anyway.
    const std::int64_t lx = std::int64_t{primary.x} + px;
    const std::int64_t ly = std::int64_t{primary.y} + py;
    const bool held = std::any_of(c_->outputs.begin(), c_->outputs.end(), [&](const Output& o) {
        const OutputRect r = o.rect();
        return lx >= r.x && lx < r.x + r.width && ly >= r.y && ly < r.y + r.height;
    });
    int x = static_cast<int>(lx);
    int y = static_cast<int>(ly);
    if (!held) {
        x = static_cast<int>(
            std::clamp<std::int64_t>(lx, primary.x, primary.x + primary.width - 1));
        y = static_cast<int>(
            std::clamp<std::int64_t>(ly, primary.y, primary.y + primary.height - 1));
    }
    // Absolute motion spans the box around all outputs.
    int left = x, top = y, right = x + 1, bottom = y + 1;
    for (const Output& o : c_->outputs) {
        const OutputRect r = o.rect();
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    zwlr_virtual_pointer_v1_motion_absolute(
        c_->pointer, clock_.tickCount(), static_cast<std::uint32_t>(x - left),
        static_cast<std::uint32_t>(y - top), static_cast<std::uint32_t>(right - left),
        static_cast<std::uint32_t>(bottom - top));
    zwlr_virtual_pointer_v1_frame(c_->pointer);
    c_->flush();  // each event reaches the compositor as it is made, not at the next pump
}

// Button events carry no position of their own: the pointer is where the last move put it.
void WaylandPointer::press(MouseButton button, std::int32_t, std::int32_t) {
    button_(button, true);
}

void WaylandPointer::release(MouseButton button, std::int32_t, std::int32_t) {
    button_(button, false);
}

void WaylandPointer::button_(MouseButton button, bool down) {
    if (!ensurePointer_()) return;
    bool& state = button == MouseButton::Left    ? c_->leftDown
                  : button == MouseButton::Middle ? c_->middleDown
                                                  : c_->rightDown;
    state = down;
    const std::uint32_t code = button == MouseButton::Left     ? BTN_LEFT
                               : button == MouseButton::Middle ? BTN_MIDDLE
                                                               : BTN_RIGHT;
    zwlr_virtual_pointer_v1_button(
        c_->pointer, clock_.tickCount(), code,
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(c_->pointer);
    c_->flush();
}

void WaylandPointer::releaseAll() {
    if (c_->leftDown) button_(MouseButton::Left, false);
    if (c_->rightDown) button_(MouseButton::Right, false);
    if (c_->middleDown) button_(MouseButton::Middle, false);
}

std::string WaylandPointer::pointerUnreadableReason() {
    return "The Wayland virtual pointer can move the pointer but cannot read where it is, so "
           "entries \"at the pointer\" cannot be played here. Start Pressark with --backend x11 "
           "to play them to X applications through XWayland.";
}

}  // namespace pressark::platform::wayland
