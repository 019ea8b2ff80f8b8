#pragma once
// An edit control that holds one hotkey: a 16-bit value with the virtual-key code in bits
// 0-7 and Shift 0x2000, Ctrl 0x4000, Alt 0x8000; 0 means none. The user sets it by pressing
// the combination; Backspace or Delete alone clears it.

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
    // The value a key press gives: the key's code with the held Shift, Ctrl and Alt; 0 when
    // the key has no code (a modifier alone, an unknown key).
    static std::uint16_t valueOfKey(int qtKey, Qt::KeyboardModifiers modifiers);

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    // Shows the value, or the modifiers held so far ("Ctrl + Alt + ") while a combination is
    // being typed, in the longest form that fits the control.
    void refresh();
    int textRoom() const;

    std::uint16_t value_ = 0;
    std::uint16_t heldModifiers_ = 0;  // modifier bits held while no key has been pressed yet
};
