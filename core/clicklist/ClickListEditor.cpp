/*
 * Carries out the entry commands of the window: it takes texts from the form, checks them and
 * changes the list, and showSelected goes the other way, from the selected row to the form. The
 * commands on an existing entry act on the list's selected row and do nothing when there is none.
 * Captions are row numbers counted from 1, so deleting renumbers them, while moving exchanges only
 * the texts.
 */
#include "core/clicklist/ClickListEditor.h"

#include "core/clicklist/ClickEntries.h"
#include <utility>

#include "core/text/Text.h"

namespace pressark::clicklist {

using view::EntryCommand;
using view::Field;

// Shows at most one box, since checkEntry stops at the first failure. The click type is not
// checked here or by the callers; it is stored as given.
bool acceptEntryTexts(platform::Dialogs& dialogs, const std::string& x, const std::string& y,
                      const std::string& delay) {
    const auto validity = checkEntry(x, y, delay);
    if (validity == Validity::Valid) return true;
    dialogs.messageBox(validityMessage(validity), platform::BoxKind::Error);
    return false;
}

ClickListEditor::ClickListEditor(ClickList& list, view::EntryForm& form,
                                 view::ListDisplay& display, platform::Dialogs& dialogs)
    : list_(list), form_(form), display_(display), dialogs_(dialogs) {}

bool ClickListEditor::addEntry(const std::string& x, const std::string& y,
                               const std::string& clickType, const std::string& delay) {
    if (!acceptEntryTexts(dialogs_, x, y, delay)) return false;
    // The row gets four texts and no press time, so a press captured next finds none to measure
    // from.
    list_.appendRow(text::formatInt(list_.count() + 1), {x, y, clickType, delay});
    display_.followListEnd();
    return true;
}

namespace {

// X and Y as the form gives them: "pointer" for both while "At the pointer" is checked.
std::pair<std::string, std::string> formPosition(view::EntryForm& form) {
    // The coordinate fields are not read in this case, so whatever is typed there cannot get the
    // entry refused.
    if (form.isChecked(view::Check::AtPointer)) return {kAtPointer, kAtPointer};
    return {form.fieldText(Field::XCoord), form.fieldText(Field::YCoord)};
}

}  // namespace

void ClickListEditor::add() {
    const auto [x, y] = formPosition(form_);
    addEntry(x, y, form_.clickTypeText(), form_.fieldText(Field::Delay));
}

void ClickListEditor::update() {
    const int row = list_.selectedRow();
    if (row < 0) return;
    // Every text is taken before the first is written: the writes may refill the fields.
    const auto [x, y] = formPosition(form_);
    const std::string type = form_.clickTypeText(), delay = form_.fieldText(Field::Delay);
    // Checked before the first write, so a refused update leaves the row whole. The four writes
    // below each notify observers, who can see a row that is partly new; a captured entry keeps
    // its press time.
    if (!acceptEntryTexts(dialogs_, x, y, delay)) return;
    list_.setText(row, Column::X, x);
    list_.setText(row, Column::Y, y);
    list_.setText(row, Column::Type, type);
    list_.setText(row, Column::Delay, delay);
}

void ClickListEditor::deleteSelected() {
    const int p = list_.selectedRow();
    if (p < 0) return;
    const view::ListRedrawPause pause(display_);
    list_.deleteRow(p);
    const int n = list_.count();
    // deleteRow leaves the captions alone, so the numbers would show a gap without this.
    for (int i = 0; i < n; ++i) list_.setCaption(i, text::formatInt(i + 1));
    // The selection passes to the entry that moved up into the gap, or to the new last row. Of
    // five rows, deleting row 2 leaves n = 4 and selects 2; deleting row 4 selects 3. An emptied
    // list keeps no selection.
    if (p <= n - 1)
        list_.selectRow(p);
    else if (n > 0)
        list_.selectRow(n - 1);
}

namespace {

// Exchanges the entries of two rows, each taking all of its texts along; the numbers stay.
void exchangeEntries(ClickList& list, int p, int q) {
    // Both rows are copied out first, because the first setTexts overwrites p. The two may differ
    // in length, as when only one has a press time.
    const std::vector<std::string> a = list.texts(p);
    const std::vector<std::string> b = list.texts(q);
    list.setTexts(p, b);
    list.setTexts(q, a);
}

}  // namespace

void ClickListEditor::moveUp() {
    const int p = list_.selectedRow();
    if (p <= 0) return;
    exchangeEntries(list_, p, p - 1);
    // The selection follows the moved entry, so repeated calls carry it on up to row 0.
    list_.selectRow(p - 1);
}

void ClickListEditor::moveDown() {
    const int p = list_.selectedRow();
    if (p < 0 || p >= list_.count() - 1) return;
    exchangeEntries(list_, p, p + 1);
    list_.selectRow(p + 1);
}

void ClickListEditor::clear() {
    list_.deleteAll();
}

// With no selection the four commands are disabled and the fields keep their contents. A single
// row enables Update and Delete but neither move, being both first and last.
void ClickListEditor::showSelected() {
    const int row = list_.selectedRow();
    const int n = list_.count();
    const bool selected = row >= 0;
    form_.setCommandEnabled(EntryCommand::Update, selected);
    form_.setCommandEnabled(EntryCommand::MoveUp, selected && row > 0);
    form_.setCommandEnabled(EntryCommand::MoveDown, selected && row < n - 1);
    form_.setCommandEnabled(EntryCommand::Delete, selected);
    if (!selected) return;
    const std::string x = list_.text(row, Column::X), y = list_.text(row, Column::Y);
    // An entry at the pointer leaves the X and Y last typed in their fields.
    const bool atPointer = isAtPointer(x, y);
    form_.setChecked(view::Check::AtPointer, atPointer);
    if (!atPointer) {
        form_.setFieldText(Field::XCoord, x);
        form_.setFieldText(Field::YCoord, y);
    }
    // Letter case does not matter in this lookup; a type that matches no known name hands the form
    // -1.
    form_.setClickTypeIndex(lookupClickType(list_.text(row, Column::Type)));
    form_.setFieldText(Field::Delay, list_.text(row, Column::Delay));
}

}  // namespace pressark::clicklist
