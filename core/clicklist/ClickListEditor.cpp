#include "core/clicklist/ClickListEditor.h"

#include "core/text/Text.h"

namespace pressark::clicklist {

bool acceptEntry(platform::Dialogs& dialogs, const EntryReading& entry) {
    const Validity validity = entry.validity();
    if (validity == Validity::Valid) return true;
    dialogs.messageBox(validityMessage(validity), platform::BoxKind::Error);
    return false;
}

ClickListEditor::ClickListEditor(ClickList& list, platform::Dialogs& dialogs)
    : list_(list), dialogs_(dialogs) {}

bool ClickListEditor::addEntry(const EntryReading& entry) {
    if (!acceptEntry(dialogs_, entry)) return false;
    list_.append(text::formatInt(list_.count() + 1), entry);
    return true;
}

void ClickListEditor::update(const EntryTexts& texts) {
    const int row = list_.selectedRow();
    if (row < 0) return;
    EntryReading entry = readEntry(texts);
    if (!acceptEntry(dialogs_, entry)) return;
    entry.entry.pressTime = list_.entry(row).pressTime;
    list_.replace(row, entry);
}

void ClickListEditor::deleteSelected() {
    const int p = list_.selectedRow();
    if (p < 0) return;
    list_.deleteRow(p);
    const int n = list_.count();
    for (int i = 0; i < n; ++i) list_.setCaption(i, text::formatInt(i + 1));
    if (p <= n - 1)
        list_.selectRow(p);
    else if (n > 0)
        list_.selectRow(n - 1);
}

void ClickListEditor::moveUp() {
    const int p = list_.selectedRow();
    if (p <= 0) return;
    list_.exchange(p, p - 1);
    list_.selectRow(p - 1);
}

void ClickListEditor::moveDown() {
    const int p = list_.selectedRow();
    if (p < 0 || p >= list_.count() - 1) return;
    list_.exchange(p, p + 1);
    list_.selectRow(p + 1);
}

void ClickListEditor::clear() {
    list_.deleteAll();
}

}  // namespace pressark::clicklist
