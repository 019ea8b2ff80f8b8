#pragma once
// What the window's controls hold, read and written at once: the entry's fields, its check
// boxes and the buttons for the selected entry; the settings panel; the capture button.

#include <windows.h>

#include <string>

#include "core/view/View.h"
#include "win32/WindowControls.h"

namespace pressark::win32 {

class ControlValues : public view::EntryForm,
                      public view::SettingsPanel,
                      public view::CaptureButton {
  public:
    explicit ControlValues(WindowControls& controls) : controls_(controls) {}

    // view::EntryForm
    std::string fieldText(view::Field field) override;
    void setFieldText(view::Field field, const std::string& text) override;
    std::string clickTypeText() override;
    void setClickTypeIndex(int index) override;
    bool isChecked(view::Check check) override;
    void setChecked(view::Check check, bool checked) override;
    void setCommandEnabled(view::EntryCommand command, bool enabled) override;
    // view::SettingsPanel
    platform::HotkeyCombo hotkeyValue(view::HotkeyField field) override;
    void setHotkeyValue(view::HotkeyField field, platform::HotkeyCombo value) override;
    bool minimizeOnStartChecked() override;
    void setMinimizeOnStartChecked(bool checked) override;
    void setVersionText(const std::string& text) override;
    // view::CaptureButton
    void showCaptureButton(const std::string& caption, view::Colour colour) override;

  private:
    HWND control(view::ControlId id) const { return controls_.control(id); }
    HWND editOf(view::Field field) const;
    HWND hotkeyOf(view::HotkeyField field) const;

    WindowControls& controls_;
};

}  // namespace pressark::win32
