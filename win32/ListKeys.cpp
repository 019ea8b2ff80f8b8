#include "win32/ListKeys.h"

#include <optional>

namespace pressark::win32 {

using view::ControlId;
using view::ControlKind;

namespace {

bool held(int key) {
    return GetKeyState(key) < 0;
}

// A letter a-z in either case, in lower case; 0 for anything else.
char letterOf(WPARAM ch) {
    if (ch >= 'A' && ch <= 'Z') return static_cast<char>(ch - 'A' + 'a');
    if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch);
    return 0;
}

bool pressable(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::CheckBox ||
           kind == ControlKind::CaptureButton;
}

// The command of a key press in this control (null: none of the window's), and whether the
// control keeps the key for itself.
std::optional<Command> commandOf(WPARAM key, const view::Control* at) {
    const bool shift = held(VK_SHIFT);
    const ControlKind kind = at ? at->kind : ControlKind::Banner;
    if (!held(VK_CONTROL)) {
        if (key == VK_DELETE && !shift && kind == ControlKind::List) return Command::DeleteEntry;
        const bool entryField = at && (at->id == ControlId::XField || at->id == ControlId::YField ||
                                       at->id == ControlId::DelayField);
        if (key == VK_RETURN && entryField) return Command::AddEntry;
        return std::nullopt;
    }
    switch (key) {
        case 'Z':
            // An edit field takes back its own typing.
            if (!shift && kind == ControlKind::Field) return std::nullopt;
            return shift ? Command::Redo : Command::Undo;
        case 'Y':
            return Command::Redo;
        case 'D':
            return Command::DuplicateEntry;
        case VK_UP:
            return Command::MoveEntryUp;
        case VK_DOWN:
            return Command::MoveEntryDown;
        case 'O':
            return Command::LoadList;
        case 'S':
            return Command::SaveList;
    }
    return std::nullopt;
}

}  // namespace

const view::Control* ListKeys::controlOf(HWND hwnd) const {
    for (const view::Control& c : view::kControls)
        if (controls_.control(c.id) == hwnd) return &c;
    return nullptr;
}

void ListKeys::pressLetter(ControlId id) {
    const view::Control& c = view::control(id);
    HWND target = controls_.control(c.kind == ControlKind::Caption ? c.labels : id);
    if (!target || !IsWindowEnabled(target) || !IsWindowVisible(target)) return;
    if (c.kind != ControlKind::Caption) {
        SendMessageW(target, BM_CLICK, 0, 0);
        return;
    }
    SetFocus(target);
    // As a dialog does: the field's text selected, ready to be typed over.
    if (view::control(c.labels).kind == ControlKind::Field) SendMessageW(target, EM_SETSEL, 0, -1);
}

bool ListKeys::take(const MSG& msg) {
    HWND window = controls_.window();
    if (msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;  // a box's, a dialog's
    const view::Control* at = controlOf(msg.hwnd);
    // A hotkey field takes Alt and a letter as its value: no button is pressed with it.
    if (at && at->kind == ControlKind::HotkeyField) return msg.message == WM_SYSCHAR;
    switch (msg.message) {
        case WM_SYSCHAR: {
            const char letter = letterOf(msg.wParam);
            for (const view::Mnemonic& m : view::kMnemonics) {
                if (letter == 0 || m.letter != letter) continue;
                pressLetter(m.id);
                return true;
            }
            return false;
        }
        case WM_CHAR:
            // A letter alone on a button presses nothing: the dialog keys would take it for
            // the letter's Alt key, and Clear list has no question.
            return at && pressable(at->kind) && letterOf(msg.wParam) != 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // Keys come as WM_SYSKEYDOWN without Alt too while no control has the focus.
            if (held(VK_MENU)) return false;
            const std::optional<Command> command = commandOf(msg.wParam, at);
            if (!command) return false;
            core_.run(*command);
            return true;
        }
    }
    return false;
}

}  // namespace pressark::win32
