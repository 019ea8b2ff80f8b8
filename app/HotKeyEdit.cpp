#include "HotKeyEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "KeyNames.h"
#include "QtKeys.h"

namespace {

using hotkeys::kAltBit;
using hotkeys::kCtrlBit;
using hotkeys::kShiftBit;

std::uint16_t modifierBits(Qt::KeyboardModifiers modifiers) {
    std::uint16_t bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= kShiftBit;
    if (modifiers & Qt::ControlModifier) bits |= kCtrlBit;
    if (modifiers & Qt::AltModifier) bits |= kAltBit;
    return bits;
}

std::uint16_t modifierBitOfKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
            return kShiftBit;
        case Qt::Key_Control:
            return kCtrlBit;
        case Qt::Key_Alt:
            return kAltBit;
        default:
            return 0;
    }
}

// Forms of one value, longest first: "Ctrl + Alt + Page Down", "Ctrl+Alt+Page Down",
// "Ctrl+Alt+PgDn", "C+A+PgDn". keyCode 0 gives the modifiers held so far.
QStringList forms(std::uint16_t bits, int keyCode) {
    struct Style {
        const char* names[3];  // Ctrl, Shift, Alt
        const char* joint;
        bool abbreviated;
    };
    static const Style styles[] = {{{"Ctrl", "Shift", "Alt"}, " + ", false},
                                   {{"Ctrl", "Shift", "Alt"}, "+", false},
                                   {{"Ctrl", "Shift", "Alt"}, "+", true},
                                   {{"C", "S", "A"}, "+", true}};
    QStringList out;
    for (const Style& s : styles) {
        QString text;
        const std::uint16_t order[] = {kCtrlBit, kShiftBit, kAltBit};
        for (int i = 0; i < 3; ++i)
            if (bits & order[i]) text += QString(s.names[i]) + s.joint;
        if (keyCode != 0) {
            const std::string name = hotkeys::vkName(keyCode, s.abbreviated);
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

void HotKeyEdit::setValue(std::uint16_t value) {
    value_ = value;
    heldModifiers_ = 0;
    refresh();
}

QString HotKeyEdit::displayText(std::uint16_t value) {
    if (value == 0) return "None";
    return forms(value, value & 0xFF).front();
}

std::uint16_t HotKeyEdit::valueOfKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const int vk = hotkeys::vkFromQtKey(qtKey, modifiers & Qt::KeypadModifier);
    if (vk == 0) return 0;
    return static_cast<std::uint16_t>(vk | modifierBits(modifiers));
}

bool HotKeyEdit::event(QEvent* e) {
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
    if (const std::uint16_t bit = modifierBitOfKey(key)) {
        heldModifiers_ = modifierBits(mods) | bit;
        refresh();
        return;
    }
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) &&
        !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        setValue(0);
        return;
    }
    if (const std::uint16_t v = valueOfKey(key, mods)) {
        setValue(v);
        return;
    }
    // A key without a code (a media key, a lone Meta): the value stays.
    e->accept();
}

void HotKeyEdit::keyReleaseEvent(QKeyEvent* e) {
    if (const std::uint16_t bit = modifierBitOfKey(e->key())) {
        heldModifiers_ = modifierBits(e->modifiers()) & ~bit;
        refresh();
    }
    e->accept();
}

void HotKeyEdit::focusOutEvent(QFocusEvent* e) {
    heldModifiers_ = 0;
    refresh();
    QLineEdit::focusOutEvent(e);
}

void HotKeyEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    refresh();
}

void HotKeyEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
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
    if (heldModifiers_ != 0)
        candidates = forms(heldModifiers_, 0);
    else if (value_ == 0)
        candidates = {"None"};
    else
        candidates = forms(value_, value_ & 0xFF);
    const int room = textRoom();
    QString shown = candidates.back();
    for (const QString& c : candidates)
        if (fontMetrics().horizontalAdvance(c) <= room) {
            shown = c;
            break;
        }
    setText(shown);
    setCursorPosition(0);
    setToolTip(value_ == 0 ? QString() : displayText(value_));
}
