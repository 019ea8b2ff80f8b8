#pragma once
// An edit control that holds one hotkey (platform::HotkeyCombo: a virtual-key code with Shift,
// Ctrl and Alt; empty means none). The user sets it by pressing the combination; Backspace or
// Delete alone clears it.

#include <QLineEdit>

#include "core/platform/HotkeyCombo.h"

namespace pressark::app {

class HotKeyEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    platform::HotkeyCombo value() const { return value_; }
    void setValue(platform::HotkeyCombo value);

    // "Ctrl + Alt + F7", or "None" for none.
    static QString displayText(platform::HotkeyCombo value);
    // The combination a key press gives: the key's code with the held Shift, Ctrl and Alt;
    // none when the key has no code (a modifier alone, an unknown key).
    static platform::HotkeyCombo valueOfKey(int qtKey, Qt::KeyboardModifiers modifiers);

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

    platform::HotkeyCombo value_;
    platform::HotkeyCombo heldModifiers_;  // modifiers held while no key has been pressed yet
};

}  // namespace pressark::app
