#pragma once
// The click list as the window shows and edits it: the form's texts go to the editor, the
// list's selection is shown in the list and in the form (with the buttons that need one), and
// Save and Load take the repeat count and the run settings from the form and give them back.

#include <functional>
#include <string>

#include "core/FailureReport.h"
#include "core/clicklist/ClickEntries.h"
#include "core/clicklist/ClickList.h"
#include "core/clicklist/ClickListDocument.h"
#include "core/clicklist/ClickListEditor.h"
#include "core/clicklist/ClickListHistory.h"
#include "core/platform/Platform.h"
#include "core/view/View.h"

namespace pressark::window {

class ListWindow : private clicklist::ClickListObserver {
  public:
    ListWindow(clicklist::ClickList& list, clicklist::ClickListEditor& editor,
               clicklist::ClickListHistory& history, clicklist::ClickListDocument& document,
               view::EntryForm& form, view::ListDisplay& display, platform::Dialogs& dialogs,
               FailureReport& failures);
    ~ListWindow() override;
    ListWindow(const ListWindow&) = delete;
    ListWindow& operator=(const ListWindow&) = delete;

    // Appends an entry as Add does, and the list follows it to its end; false, after the
    // rule's box, when it is refused.
    bool addEntry(const clicklist::EntryReading& entry);
    // The commands, on the form's texts and the list's selection.
    void add();
    void update();
    void deleteSelected();
    // The list's last change undone, or the change last undone made again; the selection
    // and the form show the entry selected then.
    void undo();
    void redo();
    void save();
    // Asks for a name and reads the file into the list through the editor's rule, the repeat
    // count and the run settings into the form. Each invalid line has a box of its own, which
    // takes messages while it is open: the load ends at such a box once interrupted() says so
    // (the window closed, the stop hotkey), rather than leaving the user with a box for every
    // line of a long broken file.
    void load(const std::function<bool()>& interrupted);
    // The same for a file named already (pressark FILE): no dialog. One step of the history,
    // which gives back the repeat count and the run settings the load replaced too.
    void loadFile(const std::string& path, const std::function<bool()>& interrupted);

  private:
    // The selection changed: the list shows it, the buttons that need one follow it, the form
    // shows its entry.
    void selectionChanged(int row) override;
    void showSelected();
    clicklist::EntryTexts formTexts();

    clicklist::ClickList& list_;
    clicklist::ClickListEditor& editor_;
    clicklist::ClickListHistory& history_;
    clicklist::ClickListDocument& document_;
    view::EntryForm& form_;
    view::ListDisplay& display_;
    platform::Dialogs& dialogs_;
    FailureReport& failures_;
};

}  // namespace pressark::window
