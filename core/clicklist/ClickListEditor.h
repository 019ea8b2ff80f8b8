#pragma once
// The editing commands on the click list: add, update, delete, move, clear, and the selected
// entry shown in the form.

#include <string>

#include "core/clicklist/ClickList.h"
#include "core/platform/Platform.h"
#include "core/view/View.h"

namespace pressark::clicklist {

// The validity rule of a new or changed entry: false, after its error box, when X, Y or the
// delay is not a whole number of 0 or more.
bool acceptEntryTexts(platform::Dialogs& dialogs, const std::string& x, const std::string& y,
                      const std::string& delay);

class ClickListEditor {
  public:
    ClickListEditor(ClickList& list, view::EntryForm& form, view::ListDisplay& display,
                    platform::Dialogs& dialogs);

    // Appends an entry from its texts; false, after the rule's box, when it is refused.
    bool addEntry(const std::string& x, const std::string& y, const std::string& clickType,
                  const std::string& delay);
    // The commands, on the form's texts and the list's selection.
    void add();
    void update();
    void deleteSelected();
    void moveUp();
    void moveDown();
    void clear();
    // The selection changed: the buttons that need one follow it, the form shows its entry.
    void showSelected();

  private:
    ClickList& list_;
    view::EntryForm& form_;
    view::ListDisplay& display_;
    platform::Dialogs& dialogs_;
};

}  // namespace pressark::clicklist
