/*
 * Shows a hotkey value as text in a read-only line; setValue keeps value and text in step.
 */
#include "HotKeyEdit.h"

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setText(displayText(0));
}

void HotKeyEdit::setValue(std::uint16_t value) {
    value_ = value;
    setText(displayText(value));
}

QString HotKeyEdit::displayText(std::uint16_t value) {
    if (value == 0) return "None";
    QString text;
    if (value & 0x4000) text += "Ctrl + ";
    if (value & 0x2000) text += "Shift + ";
    if (value & 0x8000) text += "Alt + ";
    const int vk = value & 0xFF;
    // 0x70 to 0x87 are F1 to F24: 0x76 - 0x6F gives 7, so F7.
    if (vk >= 0x70 && vk <= 0x87) return text + "F" + QString::number(vk - 0x6F);
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A)) return text + QChar(vk);
    // Other codes show as two hex digits, so 0x2E reads 0x2e.
    return text + QString("0x%1").arg(vk, 2, 16, QChar('0'));
}
