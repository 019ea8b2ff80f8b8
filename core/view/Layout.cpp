#include "core/view/Layout.h"

#include <algorithm>

namespace pressark::view {

namespace {

// Row k of the table is the control whose id follows Window by k + 1, so a control is found
// by its id at once.
constexpr bool rowsInIdOrder() {
    for (std::size_t k = 0; k < kControls.size(); ++k)
        if (static_cast<std::size_t>(kControls[k].id) != k + 1) return false;
    return true;
}
static_assert(rowsInIdOrder(), "the layout's rows must stand in the order of their ids");

}  // namespace

const Control& control(ControlId id) {
    // Window has no row of its own.
    if (id == ControlId::Window) return kControls.front();
    return kControls[static_cast<std::size_t>(id) - 1];
}

Rect placeInWindow(ControlId id) {
    Rect r = control(id).place;
    for (ControlId p = control(id).parent; p != ControlId::Window; p = control(p).parent) {
        r.x += control(p).place.x;
        r.y += control(p).place.y;
    }
    return r;
}

std::array<const Control*, 27> tabOrder() {
    std::array<const Control*, 27> order{};
    for (const Control& c : kControls)
        if (c.tabOrder > 0) order[static_cast<std::size_t>(c.tabOrder - 1)] = &c;
    return order;
}

std::string trayTooltip(const std::string& progress) {
    std::string tip = kApplicationTitle;
    if (!progress.empty()) tip += " \u2013 " + progress;
    return tip;
}

char mnemonic(ControlId id) {
    for (const Mnemonic& m : kMnemonics)
        if (m.id == id) return m.letter;
    return 0;
}

std::string withMnemonic(ControlId id, std::string_view text) {
    const char letter = mnemonic(id);
    std::string shown;
    bool marked = letter == 0;
    for (const char ch : text) {
        if (ch == '&') shown += '&';
        const char lower = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
        if (!marked && lower == letter) {
            shown += '&';
            marked = true;
        }
        shown += ch;
    }
    return shown;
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
