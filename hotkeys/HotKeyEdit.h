#pragma once
// An edit control that holds one hotkey: a 16-bit value with the virtual-key code in bits
// 0-7 and Shift 0x2000, Ctrl 0x4000, Alt 0x8000; 0 means none.

#include <QLineEdit>
#include <cstdint>

class HotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    std::uint16_t value() const { return value_; }
    void setValue(std::uint16_t value);

    // "Ctrl + Alt + F7", or "None" for 0.
    static QString displayText(std::uint16_t value);

private:
    std::uint16_t value_ = 0;
};
