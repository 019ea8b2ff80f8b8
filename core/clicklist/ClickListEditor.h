#pragma once
// The editing commands on the click list: add, update, delete, duplicate, move, clear, each one
// step of the history. The window's side (the form's texts, the selected entry shown in it) is
// core/window/ListWindow.

#include "core/clicklist/ClickEntries.h"
#include "core/clicklist/ClickList.h"
#include "core/clicklist/ClickListHistory.h"
#include "core/platform/Platform.h"

namespace pressark::clicklist {

// The validity rule of a new or changed entry: false, after its error box, when X, Y or the
// delay is not a whole number of 0 or more.
bool acceptEntry(platform::Dialogs& dialogs, const EntryReading& entry);

class ClickListEditor {
  public:
    ClickListEditor(ClickList& list, ClickListHistory& history, platform::Dialogs& dialogs);

    // Appends an entry; false, after the rule's box, when it is refused.
    bool addEntry(const EntryReading& entry);
    // The selected entry takes these texts, when the rule lets it; a captured entry keeps its
    // press time.
    void update(const EntryTexts& texts);
    // Renumbers the rows after it and selects the row that took its place.
    void deleteSelected();
    // A copy of the selected entry (a captured one's press time too) below it, selected; the
    // rows after it are renumbered.
    void duplicateSelected();
    void moveUp();
    void moveDown();
    void clear();

  private:
    ClickList& list_;
    ClickListHistory& history_;
    platform::Dialogs& dialogs_;
};

}  // namespace pressark::clicklist
