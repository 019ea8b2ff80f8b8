#include "ClickListView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

#include "Toolkit.h"

namespace {
constexpr int kTextsRole = Qt::UserRole;  // all texts of a row, shown or not
constexpr int kShownTexts = 4;
}  // namespace

ClickListView::ClickListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(5);
    setHeaderLabels({"No", "X", "Y", "Click type", "Delay"});
    const int widths[] = {30, 50, 50, 100, 50};
    for (int c = 0; c < 5; ++c) setColumnWidth(c, widths[c]);
    for (int c : {1, 2, 4}) headerItem()->setTextAlignment(c, Qt::AlignCenter);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The selected row stays highlighted when the list loses the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
}

QTreeWidgetItem* ClickListView::rowItem(int row) const {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) throw platform::Failure("List index out of bounds (" + std::to_string(row) + ")");
    return item;
}

int ClickListView::selectedRow() const {
    const auto items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ClickListView::selectRow(int row) {
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);  // selecting a row does not scroll the list to it
    if (row < 0) {
        clearSelection();
    } else {
        QTreeWidgetItem* item = rowItem(row);
        setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    setAutoScroll(autoScrolling);
}

QString ClickListView::caption(int row) const { return rowItem(row)->text(0); }
void ClickListView::setCaption(int row, const QString& caption) { rowItem(row)->setText(0, caption); }

QStringList ClickListView::texts(int row) const {
    return rowItem(row)->data(0, kTextsRole).toStringList();
}

int ClickListView::textCount(int row) const { return static_cast<int>(texts(row).size()); }

QString ClickListView::text(int row, int index) const {
    const QStringList all = texts(row);
    if (index < 0 || index >= all.size())
        throw platform::Failure("List index out of bounds (" + std::to_string(index) + ")");
    return all[index];
}

void ClickListView::setText(int row, int index, const QString& value) {
    QStringList all = texts(row);
    if (index < 0 || index >= all.size())
        throw platform::Failure("List index out of bounds (" + std::to_string(index) + ")");
    all[index] = value;
    setTexts(row, all);
}

void ClickListView::setTexts(int row, const QStringList& all) {
    QTreeWidgetItem* item = rowItem(row);
    item->setData(0, kTextsRole, all);
    for (int c = 0; c < kShownTexts; ++c) item->setText(c + 1, c < all.size() ? all[c] : QString());
}

void ClickListView::appendRow(const QString& caption, const QStringList& all) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, caption);
    item->setData(0, kTextsRole, all);
    for (int c = 0; c < kShownTexts; ++c) item->setText(c + 1, c < all.size() ? all[c] : QString());
    for (int c : {1, 2, 4}) item->setTextAlignment(c, Qt::AlignCenter);
    addTopLevelItem(item);
}

void ClickListView::deleteRow(int row) {
    QTreeWidgetItem* item = rowItem(row);
    // Take the selection away first, so the change event reports it in every case.
    if (item->isSelected()) clearSelection();
    delete item;
}

void ClickListView::deleteAll() {
    if (selectedRow() >= 0) clearSelection();
    clear();
}

void ClickListView::scrollByPixels(int dy) {
    pendingScroll_ += dy;
    if (scrollQueued_) return;
    scrollQueued_ = true;
    QTimer::singleShot(0, this, [this] { applyPendingScroll(); });
}

void ClickListView::applyPendingScroll() {
    scrollQueued_ = false;
    if (pendingScroll_ == 0) return;
    executeDelayedItemsLayout();
    updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(bar->value() + pendingScroll_, bar->minimum(), bar->maximum()));
    pendingScroll_ = 0;
}

int ClickListView::scrollOffset() const {
    const_cast<ClickListView*>(this)->applyPendingScroll();
    return verticalScrollBar()->value();
}
