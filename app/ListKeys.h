#pragma once
// The list's keys in the Qt window: Delete on the list, undo and redo, duplicate, move, load
// and save anywhere in the window, and Enter in the entry's fields; each runs the command its
// button runs. A text field keeps the keys it edits with (Delete, and its own undo of what was
// typed); a hotkey field takes every combination as its value.

namespace pressark::app {

class MainWindow;

void addListKeys(MainWindow& window);

}  // namespace pressark::app
