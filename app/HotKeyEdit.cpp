#include "app/HotKeyEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "app/QtKeys.h"
#include "core/hotkeys/KeyNames.h"

namespace pressark::app {

namespace {

using platform::HotkeyCombo;

// The modifiers held, as a combination without a key.
HotkeyCombo modifiersOf(Qt::KeyboardModifiers modifiers) {
    return HotkeyCombo::of(0, modifiers.testFlag(Qt::ShiftModifier),
                           modifiers.testFlag(Qt::ControlModifier),
                           modifiers.testFlag(Qt::AltModifier));
}

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

// The modifiers held with the modifier key pressed (down) or let go of (!down).
HotkeyCombo withModifierKey(HotkeyCombo held, int key, bool down) {
    // The key of this event takes its state from down, whatever held says of it; the other two
    // pass through. With Ctrl held, pressing Alt gives Ctrl and Alt, and letting go of Alt gives
    // Ctrl alone.
    const auto is = [&](bool before, int modifierKey) {
        return key == modifierKey ? down : before;
    };
    return HotkeyCombo::of(0, is(held.shift(), Qt::Key_Shift), is(held.ctrl(), Qt::Key_Control),
                           is(held.alt(), Qt::Key_Alt));
}

// Forms of one combination, longest first: "Ctrl + Alt + Page Down", "Ctrl+Alt+Page Down",
// "Ctrl+Alt+PgDn", "C+A+PgDn". A combination without a key gives the modifiers held so far.
QStringList forms(HotkeyCombo combo) {
    struct Style {
        const char* names[3];  // Ctrl, Shift, Alt
        const char* joint;
        bool abbreviated;
    };
    static const Style styles[] = {{{"Ctrl", "Shift", "Alt"}, " + ", false},
                                   {{"Ctrl", "Shift", "Alt"}, "+", false},
                                   {{"Ctrl", "Shift", "Alt"}, "+", true},
                                   {{"C", "S", "A"}, "+", true}};
    // In the order of Style::names, Ctrl first; HotkeyCombo::of() takes Shift first.
    const bool held[] = {combo.ctrl(), combo.shift(), combo.alt()};
    const int keyCode = combo.key();
    QStringList out;
    for (const Style& s : styles) {
        QString text;
        for (int i = 0; i < 3; ++i)
            if (held[i]) text += QString(s.names[i]) + s.joint;
        if (keyCode != 0) {
            const std::string name = hotkeys::vkName(keyCode, s.abbreviated);
            // A code without a name is shown in hex, padded to two digits: 7 becomes "0x07".
            text += name.empty() ? QString("0x%1").arg(keyCode, 2, 16, QChar('0'))
                                 : QString::fromStdString(name);
        }
        out << text;
    }
    return out;
}

}  // namespace

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);  // typing sets a combination, never text
    setContextMenuPolicy(Qt::NoContextMenu);
    refresh();
}

// Dropping the held modifiers lets the new value show at once, even while those keys are still
// down.
void HotKeyEdit::setValue(HotkeyCombo value) {
    value_ = value;
    heldModifiers_ = {};
    refresh();
}

QString HotKeyEdit::displayText(HotkeyCombo value) {
    if (value.empty()) return "None";
    return forms(value).front();
}

HotkeyCombo HotKeyEdit::valueOfKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const int vk = vkFromQtKey(qtKey, modifiers & Qt::KeypadModifier);
    if (vk == 0) return {};
    const HotkeyCombo held = modifiersOf(modifiers);
    return HotkeyCombo::of(static_cast<std::uint16_t>(vk), held.shift(), held.ctrl(), held.alt());
}

bool HotKeyEdit::event(QEvent* e) {
    // Every combination is a value to take, never the window's shortcut or a button's Alt
    // letter.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    // Tab with Ctrl or Alt is a combination to take; plain Tab and Shift+Tab move the focus,
    // as in any dialog.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void HotKeyEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (isModifierKey(key)) {
        heldModifiers_ = withModifierKey(modifiersOf(mods), key, true);
        refresh();
        return;
    }
    // Tested before valueOfKey(), so a bare Delete clears instead of being looked up as a key;
    // with Shift, Ctrl or Alt it goes on to the lookup.
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) &&
        !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        setValue({});
        return;
    }
    if (const HotkeyCombo v = valueOfKey(key, mods); !v.empty()) {
        setValue(v);
        return;
    }
    // A key without a code (a media key, a lone Meta): the value stays.
    e->accept();
}

void HotKeyEdit::keyReleaseEvent(QKeyEvent* e) {
    // Once the last modifier is let go without a key, the preview is empty and the unchanged value
    // shows again.
    if (isModifierKey(e->key())) {
        heldModifiers_ = withModifierKey(modifiersOf(e->modifiers()), e->key(), false);
        refresh();
    }
    e->accept();
}

void HotKeyEdit::focusOutEvent(QFocusEvent* e) {
    // The releases of keys still down go to another widget, so the preview would otherwise stay.
    heldModifiers_ = {};
    refresh();
    QLineEdit::focusOutEvent(e);
}

void HotKeyEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    refresh();
}

void HotKeyEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    // Both can change which form fits: the font its width, the style the room.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) refresh();
}

int HotKeyEdit::textRoom() const {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;  // the line edit's own 2-pixel margins
}

void HotKeyEdit::refresh() {
    QStringList candidates;
    if (!heldModifiers_.empty())
        candidates = forms(heldModifiers_);
    else if (value_.empty())
        candidates = {"None"};
    else
        candidates = forms(value_);
    const int room = textRoom();
    // The shortest form is the fallback when none fits.
    QString shown = candidates.back();
    for (const QString& c : candidates)
        if (fontMetrics().horizontalAdvance(c) <= room) {
            shown = c;
            break;
        }
    setText(shown);
    // Keeps the start of a text that is too long in view.
    setCursorPosition(0);
    // The tooltip gives the stored value in its longest form, whatever the control has room for.
    setToolTip(value_.empty() ? QString() : displayText(value_));
}

}  // namespace pressark::app
