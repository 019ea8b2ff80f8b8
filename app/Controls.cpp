#include "app/Controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <algorithm>

#include "app/ControlKinds.h"

namespace pressark::app {

namespace {

using view::ControlId;
using view::ControlKind;

// Places a control where the table says. A caption of no width takes its text's size; the
// check box widens from its designed width towards its text's natural width where this
// platform's font needs a little more, within its group.
void place(QWidget* w, const view::Control& c) {
    const view::Rect& r = c.place;
    if (c.kind == ControlKind::Caption && r.width == 0) {
        w->move(r.x, r.y);
        w->adjustSize();
        return;
    }
    int width = r.width;
    if (c.kind == ControlKind::CheckBox)
        width = std::clamp(w->sizeHint().width(), r.width, w->parentWidget()->width() - r.x);
    w->setGeometry(r.x, r.y, width, r.height);
}

// Buttons run their command when clicked, the check box whenever it changes.
void runOn(QWidget* control, Command command, Pressark& program, QWidget& window) {
    const auto run = [&program, command] { program.run(command); };
    if (auto* box = qobject_cast<QCheckBox*>(control))
        QObject::connect(box, &QCheckBox::toggled, &window, run);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QObject::connect(button, &QAbstractButton::clicked, &window, run);
}

}  // namespace

Controls::Controls(QWidget& window, Pressark& program) : window_(window) {
    window.setWindowTitle(view::kApplicationTitle);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(view::kWindowWidth, view::kWindowHeight);
    window.setAutoFillBackground(true);  // the desktop palette's window colour
    build(program);
    nameFields();
    keepFieldsClearOfCaptions();
    const auto order = view::tabOrder();
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(get(order[i]->id), get(order[i + 1]->id));
}

void Controls::build(Pressark& program) {
    // A group comes before the controls inside it in the table: every parent exists already.
    for (const view::Control& c : view::kControls) {
        QWidget* w = makeControl(c, get(c.parent), program.clickList());
        widgets_[rowOf(c.id)] = w;
        w->setObjectName(c.name);
        w->setEnabled(c.enabledAtStart);
        if (c.bold) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
        }
        place(w, c);
        if (c.command) runOn(w, *c.command, program, window_);
    }
}

// Ties each caption to its field for screen readers and keyboard users, and names the field
// for them (the list is named by its group's caption).
void Controls::nameFields() {
    for (const view::Control& c : view::kControls) {
        QWidget* named = c.labels == ControlId::Window ? get(c.id) : get(c.labels);
        if (c.labels != ControlId::Window) get<QLabel>(c.id)->setBuddy(named);
        if (c.accessibleName) named->setAccessibleName(c.accessibleName);
    }
}

// The design's field starts a few pixels after its caption; where this system's font makes a
// caption wider than the design's, the field's left edge moves right (its right edge stays) so
// that the two never touch. Fields designed with one left edge keep sharing one: as far right
// as the widest of their captions needs.
void Controls::keepFieldsClearOfCaptions() {
    for (const view::FieldColumn& column : view::fieldColumns()) {
        int left = 0;
        for (ControlId caption : column.captions)
            left = std::max(left, get(caption)->geometry().right() + 1 + view::kCaptionGap);
        for (ControlId id : column.fields) {
            QWidget* field = get(id);
            const int right = field->geometry().right();
            if (field->x() < left)
                field->setGeometry(left, field->y(), right + 1 - left, field->height());
        }
    }
}

}  // namespace pressark::app
