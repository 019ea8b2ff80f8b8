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

std::vector<FieldColumn> fieldColumns() {
    std::vector<FieldColumn> columns;
    for (const Control& caption : kControls) {
        if (caption.labels == ControlId::Window) continue;
        const Control& field = control(caption.labels);
        auto column = std::find_if(columns.begin(), columns.end(), [&](const FieldColumn& c) {
            const Control& first = control(c.fields.front());
            return first.parent == field.parent && first.place.x == field.place.x;
        });
        if (column == columns.end()) column = columns.insert(columns.end(), FieldColumn{});
        column->fields.push_back(field.id);
        column->captions.push_back(caption.id);
    }
    return columns;
}

}  // namespace pressark::view
