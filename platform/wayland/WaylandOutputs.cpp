#include "platform/wayland/WaylandOutputs.h"

#include <poll.h>

#include <algorithm>
#include <cstring>

#include "xdg-output-unstable-v1-client-protocol.h"

namespace pressark::platform::wayland {

namespace {

using Output = WaylandOutputs::Output;

// The listener's data is the whole WaylandOutputs, and the entry is looked up by its proxy:
// entries move when the vector grows or loses one, so a pointer to an entry would not last.
void outputGeometry(void* data, wl_output* proxy, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                    const char*, const char*, int32_t) {
    if (Output* o = static_cast<WaylandOutputs*>(data)->find(proxy)) {
        o->x = x;
        o->y = y;
    }
}
void outputMode(void* data, wl_output* proxy, uint32_t flags, int32_t width, int32_t height,
                int32_t) {
    // A compositor may also list modes the output is not using; those must not overwrite the size.
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    if (Output* o = static_cast<WaylandOutputs*>(data)->find(proxy)) {
        o->modeWidth = width;
        o->modeHeight = height;
    }
}
void outputDone(void*, wl_output*) {}
void outputScale(void* data, wl_output* proxy, int32_t factor) {
    if (Output* o = static_cast<WaylandOutputs*>(data)->find(proxy)) o->scale = factor;
}
void outputText(void*, wl_output*, const char*) {}  // bound below the version that sends it
// The entries stand in the protocol's order of events: geometry, mode, done, scale, name,
// description.
const wl_output_listener kOutputListener = {outputGeometry, outputMode, outputDone,
                                            outputScale,    outputText, outputText};

Output* outputOf(void* data, zxdg_output_v1* xdg) {
    return static_cast<WaylandOutputs*>(data)->findXdg(xdg);
}
void logicalPosition(void* data, zxdg_output_v1* xdg, int32_t x, int32_t y) {
    if (Output* o = outputOf(data, xdg)) {
        o->logicalX = x;
        o->logicalY = y;
        o->logicalPlace = true;
    }
}
void logicalSize(void* data, zxdg_output_v1* xdg, int32_t width, int32_t height) {
    if (Output* o = outputOf(data, xdg)) {
        o->logicalWidth = width;
        o->logicalHeight = height;
        o->logicalSize = true;
    }
}
void xdgDone(void*, zxdg_output_v1*) {}
void xdgName(void* data, zxdg_output_v1* xdg, const char* name) {
    if (Output* o = outputOf(data, xdg)) o->connector = name;
}
void xdgDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kXdgOutputListener = {logicalPosition, logicalSize, xdgDone, xdgName,
                                                    xdgDescription};

}  // namespace

OutputRect WaylandOutputs::Output::rect() const {
    const int s = std::max(scale, 1);
    OutputRect r{x, y, modeWidth / s, modeHeight / s};
    if (logicalPlace) {
        r.x = logicalX;
        r.y = logicalY;
    }
    if (logicalSize) {
        r.width = logicalWidth;
        r.height = logicalHeight;
    }
    return r;
}

void WaylandOutputs::clear() {
    for (Output& o : outputs_) {
        if (o.xdg) zxdg_output_v1_destroy(o.xdg);
        wl_output_destroy(o.proxy);
    }
    outputs_.clear();
    if (xdgManager_) zxdg_output_manager_v1_destroy(xdgManager_);
    xdgManager_ = nullptr;
}

WaylandOutputs::Output* WaylandOutputs::findXdg(zxdg_output_v1* xdg) {
    for (Output& o : outputs_)
        if (o.xdg == xdg) return &o;
    return nullptr;
}

void WaylandOutputs::describe(Output& o) {
    if (!xdgManager_ || o.xdg) return;
    o.xdg = zxdg_output_manager_v1_get_xdg_output(xdgManager_, o.proxy);
    zxdg_output_v1_add_listener(o.xdg, &kXdgOutputListener, this);
}

WaylandOutputs::Output* WaylandOutputs::find(wl_output* proxy) {
    for (Output& o : outputs_)
        if (o.proxy == proxy) return &o;
    return nullptr;
}

bool WaylandOutputs::global(wl_registry* registry, std::uint32_t name, const char* interface,
                            std::uint32_t version) {
    if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        if (xdgManager_) return true;
        // Version 2 adds the outputs' names, which KWin's output order refers to; version 3
        // changes nothing read here.
        xdgManager_ = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            registry, name, &zxdg_output_manager_v1_interface, std::min(version, 2u)));
        for (Output& o : outputs_) describe(o);
        return true;
    }
    if (std::strcmp(interface, wl_output_interface.name) != 0) return false;
    Output o;
    o.name = name;
    o.proxy = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
    outputs_.push_back(o);
    wl_output_add_listener(o.proxy, &kOutputListener, this);
    describe(outputs_.back());
    return true;
}

void WaylandOutputs::globalRemove(std::uint32_t name) {
    auto gone = std::find_if(outputs_.begin(), outputs_.end(),
                             [name](const Output& o) { return o.name == name; });
    if (gone == outputs_.end()) return;
    if (gone->xdg) zxdg_output_v1_destroy(gone->xdg);
    wl_output_destroy(gone->proxy);
    outputs_.erase(gone);
}

const WaylandOutputs::Output* WaylandOutputs::primaryOutput() const {
    if (!primaryName_.empty())
        for (const Output& o : outputs_)
            if (o.connector == primaryName_) return &o;
    for (const Output& o : outputs_) {
        const OutputRect r = o.rect();
        if (r.x == 0 && r.y == 0) return &o;
    }
    return outputs_.empty() ? nullptr : &outputs_.front();
}

OutputRect WaylandOutputs::primary() const {
    const Output* o = primaryOutput();
    return o ? o->rect() : OutputRect{};
}

std::vector<OutputRect> WaylandOutputs::fromPrimary() const {
    const Output* first = primaryOutput();
    if (!first) return {};
    const OutputRect primary = first->rect();
    std::vector<OutputRect> rects{{0, 0, primary.width, primary.height}};
    for (const Output& o : outputs_) {
        if (&o == first) continue;
        const OutputRect r = o.rect();
        rects.push_back({r.x - primary.x, r.y - primary.y, r.width, r.height});
    }
    return rects;
}

OutputRect WaylandOutputs::bounds() const {
    if (outputs_.empty()) return {};
    // Starts from a real corner, not from zero, so a layout away from the origin is not stretched
    // to it. With 1920x1080 at (0, 0) and 1280x1024 at (-1280, 0), the box is 3200x1080 from
    // (-1280, 0).
    int left = outputs_.front().x, top = outputs_.front().y, right = left, bottom = top;
    for (const Output& o : outputs_) {
        const OutputRect r = o.rect();
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    return {left, top, right - left, bottom - top};
}

// The sums are 64-bit, as a far pixel could overflow an int. With a 1920x1080 primary at (0, 0)
// and 1280x1024 at (1920, 0), pixel (2000, 500) lies on the second output and stays, while (2000,
// 1050) is below it and becomes (1919, 1050).
void WaylandOutputs::toLayout(std::int32_t px, std::int32_t py, int& x, int& y) const {
    const OutputRect primary = this->primary();
    const std::int64_t lx = std::int64_t{primary.x} + px;
    const std::int64_t ly = std::int64_t{primary.y} + py;
    const bool held = std::any_of(outputs_.begin(), outputs_.end(), [&](const Output& o) {
        const OutputRect r = o.rect();
        return lx >= r.x && lx < r.x + r.width && ly >= r.y && ly < r.y + r.height;
    });
    if (held) {
        x = static_cast<int>(lx);
        y = static_cast<int>(ly);
        return;
    }
    x = static_cast<int>(std::clamp<std::int64_t>(lx, primary.x, primary.x + primary.width - 1));
    y = static_cast<int>(std::clamp<std::int64_t>(ly, primary.y, primary.y + primary.height - 1));
}

// Reading may be prepared only once the queue is empty, hence the loop. After that the read must
// be either done or cancelled, and the zero timeout of poll decides which without waiting.
void readPendingEvents(wl_display* d) {
    while (wl_display_prepare_read(d) != 0) wl_display_dispatch_pending(d);
    wl_display_flush(d);
    pollfd p{wl_display_get_fd(d), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0)
        wl_display_read_events(d);
    else
        wl_display_cancel_read(d);
    wl_display_dispatch_pending(d);
}

}  // namespace pressark::platform::wayland
