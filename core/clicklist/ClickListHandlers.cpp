// The click list's entries and the editing commands.

#include "ClickEntries.h"
#include "Text.h"
#include "TpressarkMain.h"

using view::Command;
using view::Field;

bool TpressarkMain::acceptEntryTexts(const std::string& x, const std::string& y,
                                     const std::string& delay) {
    // The one gate for both adding and updating. The box is shown here, so callers only have to
    // give up on false.
    const auto validity = clicklist::checkEntry(x, y, delay);
    if (validity == clicklist::Validity::Valid) return true;
    errorBox(clicklist::validityMessage(validity));
    return false;
}

bool TpressarkMain::AddClickEntry(const std::string& x, const std::string& y,
                                  const std::string& clickType, const std::string& delay) {
    // Nothing is appended on a refusal, and the false result is what makes Load from file stop.
    if (!acceptEntryTexts(x, y, delay)) return false;
    // The caption is the row's number from 1, so the count is taken before the append: the fourth
    // row is added while count() is 3.
    clicksList.appendRow(platform::formatInt(clicksList.count() + 1), {x, y, clickType, delay});
    view_.followListEnd();
    return true;
}

void TpressarkMain::addBtnClick() {
    AddClickEntry(view_.fieldText(Field::XCoord), view_.fieldText(Field::YCoord),
                  view_.clickTypeText(), view_.fieldText(Field::Delay));
}

void TpressarkMain::updateBtnClick() {
    const int row = clicksList.selectedRow();
    if (row < 0) return;
    // Every text is taken before the first is written: the writes may refill the fields.
    const std::string x = view_.fieldText(Field::XCoord), y = view_.fieldText(Field::YCoord);
    const std::string type = view_.clickTypeText(), delay = view_.fieldText(Field::Delay);
    // Checked before the first write, so a refused text leaves the row entirely as it was.
    if (!acceptEntryTexts(x, y, delay)) return;
    clicksList.setText(row, 0, x);
    clicksList.setText(row, 1, y);
    clicksList.setText(row, 2, type);
    clicksList.setText(row, 3, delay);
}

void TpressarkMain::deleteClickBtnClick() {
    const int p = clicksList.selectedRow();
    if (p < 0) return;
    // Lasts to the end of the function, so it covers the renumbering and the new selection too.
    const view::ListRedrawPause pause(view_);
    clicksList.deleteRow(p);
    const int n = clicksList.count();
    // The rows behind the deleted one carry numbers one too high: with row 1 of four gone,
    // captions 1, 3, 4 become 1, 2, 3.
    for (int i = 0; i < n; ++i) clicksList.setCaption(i, platform::formatInt(i + 1));
    // The selection goes to the entry that moved into the gap, or to the new last row: deleting
    // row 3 of four leaves n at 3, so row 2 is selected. An emptied list selects nothing.
    if (p <= n - 1)
        clicksList.selectRow(p);
    else if (n > 0)
        clicksList.selectRow(n - 1);
}

namespace {

// Exchanges the entries of two rows, each taking all of its texts along; the numbers stay.
void exchangeEntries(clicklist::ClickList& list, int p, int q) {
    // Both rows are copied before either is written; otherwise the second write would put back
    // what the first had just stored.
    const std::vector<std::string> a = list.texts(p);
    const std::vector<std::string> b = list.texts(q);
    list.setTexts(p, b);
    list.setTexts(q, a);
}

}  // namespace

void TpressarkMain::moveUpBtnClick() {
    const int p = clicksList.selectedRow();
    if (p <= 0) return;
    exchangeEntries(clicksList, p, p - 1);
    // The selection follows the entry, so pressing the button again moves the same entry further.
    clicksList.selectRow(p - 1);
}

void TpressarkMain::moveDownBtnClick() {
    const int p = clicksList.selectedRow();
    // Stops at the last row, which has no neighbour below, and when nothing is selected.
    if (p < 0 || p >= clicksList.count() - 1) return;
    exchangeEntries(clicksList, p, p + 1);
    clicksList.selectRow(p + 1);
}

void TpressarkMain::clearListBtnClick() {
    clicksList.deleteAll();
}

void TpressarkMain::clicksListChange() {
    const int row = clicksList.selectedRow();
    const int n = clicksList.count();
    const bool selected = row >= 0;
    // The move buttons also depend on the row's place: in a list of one entry both are off while
    // update and delete are on.
    view_.setCommandEnabled(Command::Update, selected);
    view_.setCommandEnabled(Command::MoveUp, selected && row > 0);
    view_.setCommandEnabled(Command::MoveDown, selected && row < n - 1);
    view_.setCommandEnabled(Command::DeleteClick, selected);
    // Without a selection the form keeps its texts, so they can still be added as a new entry.
    if (!selected) return;
    view_.setFieldText(Field::XCoord, clicksList.text(row, 0));
    view_.setFieldText(Field::YCoord, clicksList.text(row, 1));
    view_.setClickTypeIndex(clicklist::lookupClickType(clicksList.text(row, 2)));
    view_.setFieldText(Field::Delay, clicksList.text(row, 3));
}
