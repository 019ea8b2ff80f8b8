#include "core/clicklist/ClickListEditor.h"

#include "core/text/Text.h"

namespace pressark::clicklist {

bool acceptEntry(platform::Dialogs& dialogs, const EntryReading& entry) {
    const Validity validity = entry.validity();
    if (validity == Validity::Valid) return true;
    dialogs.messageBox(validityMessage(validity), platform::BoxKind::Error);
    return false;
}

ClickListEditor::ClickListEditor(ClickList& list, ClickListHistory& history,
                                 platform::Dialogs& dialogs)
    : list_(list), history_(history), dialogs_(dialogs) {}

namespace {

void renumberFrom(ClickList& list, int first) {
    const int n = list.count();
    for (int i = first; i < n; ++i) list.setCaption(i, text::formatInt(i + 1));
}

}  // namespace

bool ClickListEditor::addEntry(const EntryReading& entry) {
    if (!acceptEntry(dialogs_, entry)) return false;
    const ClickListHistory::Step step(history_);
    list_.append(text::formatInt(list_.count() + 1), entry);
    return true;
}

void ClickListEditor::update(const EntryTexts& texts) {
    const int row = list_.selectedRow();
    if (row < 0) return;
    EntryReading entry = readEntry(texts);
    if (!acceptEntry(dialogs_, entry)) return;
    entry.entry.pressTime = list_.entry(row).pressTime;
    const ClickListHistory::Step step(history_);
    list_.replace(row, entry);
}

void ClickListEditor::deleteSelected() {
    const int p = list_.selectedRow();
    if (p < 0) return;
    const ClickListHistory::Step step(history_);
    list_.deleteRow(p);
    renumberFrom(list_, 0);
    const int n = list_.count();
    if (p <= n - 1)
        list_.selectRow(p);
    else if (n > 0)
        list_.selectRow(n - 1);
}

void ClickListEditor::duplicateSelected() {
    const int p = list_.selectedRow();
    if (p < 0) return;
    const ClickListHistory::Step step(history_);
    list_.insert(p + 1, text::formatInt(p + 2), list_.content(p));
    renumberFrom(list_, p + 2);
    list_.selectRow(p + 1);
}

void ClickListEditor::moveUp() {
    const int p = list_.selectedRow();
    if (p <= 0) return;
    const ClickListHistory::Step step(history_);
    list_.exchange(p, p - 1);
    list_.selectRow(p - 1);
}

void ClickListEditor::moveDown() {
    const int p = list_.selectedRow();
    if (p < 0 || p >= list_.count() - 1) return;
    const ClickListHistory::Step step(history_);
    list_.exchange(p, p + 1);
    list_.selectRow(p + 1);
}

void ClickListEditor::clear() {
    const ClickListHistory::Step step(history_);
    list_.deleteAll();
}

}  // namespace pressark::clicklist
