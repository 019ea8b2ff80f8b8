#include "win32/ControlValues.h"

#include <commctrl.h>

#include "platform/win32/Wide.h"
#include "win32/HotkeyWord.h"

namespace pressark::win32 {

using platform::win32::narrow;
using platform::win32::wide;
using view::ControlId;

HWND ControlValues::editOf(view::Field field) const {
    switch (field) {
        case view::Field::XCoord:
            return control(ControlId::XField);
        case view::Field::YCoord:
            return control(ControlId::YField);
        case view::Field::Delay:
            return control(ControlId::DelayField);
        case view::Field::DelaySpread:
            return control(ControlId::DelaySpreadField);
        case view::Field::PositionSpread:
            return control(ControlId::PositionSpreadField);
        case view::Field::Hold:
            return control(ControlId::HoldField);
        case view::Field::TimeLimit:
            return control(ControlId::TimeLimitField);
        case view::Field::Repeats:
            break;
    }
    return control(ControlId::RepeatsField);
}

HWND ControlValues::hotkeyOf(view::HotkeyField field) const {
    switch (field) {
        case view::HotkeyField::Start:
            return control(ControlId::StartHotkeyField);
        case view::HotkeyField::Stop:
            return control(ControlId::StopHotkeyField);
        case view::HotkeyField::Capture:
            break;
    }
    return control(ControlId::CaptureHotkeyField);
}

std::string ControlValues::fieldText(view::Field field) {
    return narrow(windowText(editOf(field)));
}

void ControlValues::setFieldText(view::Field field, const std::string& text) {
    // Playback refills the fields for every entry, mostly with the texts they hold; an edit
    // takes a new text slowly under Wine (some 0.4 ms).
    HWND edit = editOf(field);
    const std::wstring value = wide(text);
    if (windowText(edit) != value) SetWindowTextW(edit, value.c_str());
}

std::string ControlValues::clickTypeText() {
    return narrow(windowText(control(ControlId::ClickTypeField)));
}

void ControlValues::setClickTypeIndex(int index) {
    HWND combo = control(ControlId::ClickTypeField);
    if (SendMessageW(combo, CB_GETCURSEL, 0, 0) != index)  // as the fields: mostly unchanged
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {
ControlId checkBoxOf(view::Check check) {
    return check == view::Check::AtPointer ? ControlId::AtPointerCheck
                                           : ControlId::UntilStoppedCheck;
}
}  // namespace

bool ControlValues::isChecked(view::Check check) {
    return SendMessageW(control(checkBoxOf(check)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ControlValues::setChecked(view::Check check, bool checked) {
    HWND box = control(checkBoxOf(check));
    const WPARAM state = checked ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(SendMessageW(box, BM_GETCHECK, 0, 0)) != state)
        SendMessageW(box, BM_SETCHECK, state, 0);
}

platform::HotkeyCombo ControlValues::hotkeyValue(view::HotkeyField field) {
    return comboOfControl(
        static_cast<std::uint16_t>(SendMessageW(hotkeyOf(field), HKM_GETHOTKEY, 0, 0)));
}

void ControlValues::setHotkeyValue(view::HotkeyField field, platform::HotkeyCombo value) {
    SendMessageW(hotkeyOf(field), HKM_SETHOTKEY, controlOfCombo(value), 0);
}

bool ControlValues::minimizeOnStartChecked() {
    return SendMessageW(control(ControlId::MinimizeOnStartCheck), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ControlValues::setMinimizeOnStartChecked(bool checked) {
    SendMessageW(control(ControlId::MinimizeOnStartCheck), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ControlValues::setVersionText(const std::string& text) {
    HWND label = control(ControlId::Version);
    SetWindowTextW(label, wide(text).c_str());
    controls_.refit();  // sized to its new text
    // The banner beneath it is painted again, not the old text's pixels.
    InvalidateRect(controls_.window(), nullptr, TRUE);
}

void ControlValues::setCommandEnabled(view::EntryCommand command, bool enabled) {
    ControlId id = ControlId::DeleteButton;
    switch (command) {
        case view::EntryCommand::Update:
            id = ControlId::UpdateButton;
            break;
        case view::EntryCommand::MoveUp:
            id = ControlId::MoveUpButton;
            break;
        case view::EntryCommand::MoveDown:
            id = ControlId::MoveDownButton;
            break;
        case view::EntryCommand::Delete:
            id = ControlId::DeleteButton;
            break;
    }
    HWND button = control(id);
    // A focused button that goes disabled would leave the keyboard with no control at all (the
    // list's keys among it): the focus goes to the list the button acts on.
    if (!enabled && GetFocus() == button) SetFocus(control(ControlId::ClickList));
    if (!IsWindowEnabled(button) != !enabled) EnableWindow(button, enabled);
}

void ControlValues::showCaptureButton(const std::string& caption, view::Colour colour) {
    controls_.setCaptureColour(RGB(colour.red, colour.green, colour.blue));
    SetWindowTextW(control(ControlId::CaptureButton),
                   wide(view::withMnemonic(ControlId::CaptureButton, caption)).c_str());
    InvalidateRect(control(ControlId::CaptureButton), nullptr, TRUE);
}

}  // namespace pressark::win32
