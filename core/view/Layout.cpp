#include "core/view/Layout.h"

#include <algorithm>

namespace pressark::view {

const Control& control(ControlId id) {
    for (const Control& c : kControls)
        if (c.id == id) return c;
    return kControls.front();  // every id but Window has a row; Window has no place of its own
}

Rect placeInWindow(ControlId id) {
    Rect r = control(id).place;
    for (ControlId p = control(id).parent; p != ControlId::Window; p = control(p).parent) {
        r.x += control(p).place.x;
        r.y += control(p).place.y;
    }
    return r;
}

std::array<const Control*, 21> tabOrder() {
    std::array<const Control*, 21> order{};
    for (const Control& c : kControls)
        if (c.tabOrder > 0) order[static_cast<std::size_t>(c.tabOrder - 1)] = &c;
    return order;
}

}  // namespace pressark::view
