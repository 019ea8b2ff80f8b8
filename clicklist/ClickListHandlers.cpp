// The click list's entries and the editing commands of the main window.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ClickEntries.h"
#include "ClickListView.h"
#include "Toolkit.h"
#include "TpressarkMain.h"

namespace {

std::string bytes(const QString& s) {
    return s.toStdString();
}
}  // namespace

// The gate for typed, updated and captured entries alike: a refusal has already shown its message
// box when this returns false, so callers must simply stop before they touch the list.
bool TpressarkMain::acceptEntryTexts(const QString& x, const QString& y, const QString& delay) {
    const auto validity = clicklist::checkEntry(bytes(x), bytes(y), bytes(delay));
    if (validity == clicklist::Validity::Valid) return true;
    errorBox(clicklist::validityMessage(validity));
    return false;
}

bool TpressarkMain::AddClickEntry(const QString& x, const QString& y, const QString& clickType,
                                  const QString& delay) {
    if (!acceptEntryTexts(x, y, delay)) return false;
    // The number is the count before the append plus one, so the row added to a list of three is
    // "4". Texts 0 to 3 are x, y, click type and delay; a captured click adds its press time as
    // text 4.
    clicksList->appendRow(QString::number(clicksList->count() + 1), {x, y, clickType, delay});
    clicksList->scrollByPixels(ClickListView::kAppendScrollPixels);
    return true;
}

void TpressarkMain::addBtnClick() {
    AddClickEntry(xCoordEdit->text(), yCoordEdit->text(), clickTypeCombo->currentText(),
                  delayEdit->text());
}

void TpressarkMain::updateBtnClick() {
    const int row = clicksList->selectedRow();
    if (row < 0) return;
    if (!acceptEntryTexts(xCoordEdit->text(), yCoordEdit->text(), delayEdit->text())) return;
    // Take every text before writing the first: the writes may raise the change event.
    const QString x = xCoordEdit->text(), y = yCoordEdit->text();
    const QString type = clickTypeCombo->currentText(), delay = delayEdit->text();
    // Four single writes, not setTexts, so that a press time held as text 4 survives the update.
    clicksList->setText(row, 0, x);
    clicksList->setText(row, 1, y);
    clicksList->setText(row, 2, type);
    clicksList->setText(row, 3, delay);
}

void TpressarkMain::deleteClickBtnClick() {
    const int p = clicksList->selectedRow();
    if (p < 0) return;
    // Renumbering touches every row, so redrawing waits until resume is destroyed, on return or
    // when something throws.
    clicksList->setUpdatesEnabled(false);
    struct ResumeRedraw {
        QWidget* w;
        ~ResumeRedraw() { w->setUpdatesEnabled(true); }
    } resume{clicksList};
    clicksList->deleteRow(p);
    const int n = clicksList->count();
    // Captions are positions counted from 1. Deleting row 1 of four leaves "1", "3", "4", which
    // become "1", "2", "3".
    for (int i = 0; i < n; ++i) clicksList->setCaption(i, QString::number(i + 1));
    // The entry after the deleted one now sits at p and takes the selection. If the last was
    // deleted, say p = 3 with n now 3, row 2 is selected; an empty list selects nothing.
    if (p <= n - 1)
        clicksList->selectRow(p);
    else if (n > 0)
        clicksList->selectRow(n - 1);
}

namespace {

// Exchanges the entries of two rows, each taking all of its texts along; the numbers stay.
void exchangeEntries(ClickListView* list, int p, int q) {
    // Both rows are copied before either is written, or the second write would put a row's own
    // texts back.
    const QStringList a = list->texts(p);
    const QStringList b = list->texts(q);
    list->setTexts(p, b);
    list->setTexts(q, a);
}

}  // namespace

void TpressarkMain::moveUpBtnClick() {
    const int p = clicksList->selectedRow();
    // Covers no selection (-1) as well as the top row, which has nothing above it.
    if (p <= 0) return;
    exchangeEntries(clicksList, p, p - 1);
    clicksList->selectRow(p - 1);
}

void TpressarkMain::moveDownBtnClick() {
    const int p = clicksList->selectedRow();
    if (p < 0 || p >= clicksList->count() - 1) return;
    exchangeEntries(clicksList, p, p + 1);
    // The selection follows the moved entry, so pressing the button again carries it further.
    clicksList->selectRow(p + 1);
}

void TpressarkMain::clearListBtnClick() {
    clicksList->deleteAll();
}

void TpressarkMain::clicksListChange() {
    const int row = clicksList->selectedRow();
    const int n = clicksList->count();
    const bool selected = row >= 0;
    updateBtn->setEnabled(selected);
    moveUpBtn->setEnabled(selected && row > 0);
    moveDownBtn->setEnabled(selected && row < n - 1);
    deleteClickBtn->setEnabled(selected);
    // Without a selection the fields keep their texts; only the buttons change.
    if (!selected) return;
    xCoordEdit->setText(clicksList->text(row, 0));
    yCoordEdit->setText(clicksList->text(row, 1));
    clickTypeCombo->setCurrentIndex(clicklist::lookupClickType(bytes(clicksList->text(row, 2))));
    delayEdit->setText(clicksList->text(row, 3));
}
