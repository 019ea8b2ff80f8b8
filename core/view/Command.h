#pragma once
// Everything the user can ask of the program: the window's buttons, the tray's menu, and the
// commands of pressark --start, --stop, --capture and a second start.

namespace pressark::view {

enum class Command {
    AddEntry,
    UpdateEntry,
    DeleteEntry,
    DuplicateEntry,
    MoveEntryUp,
    MoveEntryDown,
    ClearList,
    // Of the list's last change, or the change last undone.
    Undo,
    Redo,
    LoadList,
    SaveList,
    StartPlayback,
    StopPlayback,
    ToggleCapture,
    ApplyHotkeys,
    MinimizeOnStartChanged,
    RestoreWindow,
    Exit,
};

}  // namespace pressark::view
