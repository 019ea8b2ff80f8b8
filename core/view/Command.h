#pragma once
// Everything the user can ask of the program: the window's buttons, the tray's menu, and the
// commands of pressark --start, --stop, --capture and a second start.

namespace pressark::view {

enum class Command {
    AddEntry,
    UpdateEntry,
    DeleteEntry,
    MoveEntryUp,
    MoveEntryDown,
    ClearList,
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
