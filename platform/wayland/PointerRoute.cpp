#include "platform/wayland/PointerRoute.h"

#include "platform/wayland/RouteConnection.h"

namespace pressark::platform::wayland {

void PointerRoute::press(MouseButton button, std::int32_t, std::int32_t) {
    setButton(button, true);
}

void PointerRoute::release(MouseButton button, std::int32_t, std::int32_t) {
    setButton(button, false);
}

void PointerRoute::setButton(MouseButton button, bool down) {
    if (sendButton(button, down)) connection().pressed.set(button, down);
}

void PointerRoute::releaseAll() {
    connection().pressed.releaseEach([this](MouseButton button) { setButton(button, false); });
}

void PointerRoute::readEvents() {
    RouteConnection& c = connection();
    if (c.connected()) readPendingEvents(c.display);
}

int PointerRoute::width() {
    readEvents();
    return connection().outputs.primary().width;
}

int PointerRoute::height() {
    readEvents();
    return connection().outputs.primary().height;
}

std::vector<PixelRect> PointerRoute::monitors() {
    readEvents();
    const WaylandOutputs& outputs = connection().outputs;
    if (outputs.empty()) return Screen::monitors();
    std::vector<PixelRect> rects;
    for (const OutputRect& r : outputs.fromPrimary())
        rects.push_back({r.x, r.y, r.width, r.height});
    return rects;
}

}  // namespace pressark::platform::wayland
