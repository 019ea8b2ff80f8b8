#include "ClickListView.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kColumns = 5;  // the caption, then the first four texts
constexpr const char* kHeaders[kColumns] = {"No", "X", "Y", "Click type", "Delay"};
constexpr int kWidths[kColumns] = {30, 50, 50, 100, 50};

bool centred(int column) {
    return column == 1 || column == 2 || column == 4;
}

}  // namespace

// --- the model

ClickListModel::ClickListModel(clicklist::ClickList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), shown_(list.count()) {
    list_.addObserver(this);
}

ClickListModel::~ClickListModel() {
    list_.removeObserver(this);
}

int ClickListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

int ClickListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ClickListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        const std::string_view text = list_.cell(index.row(), column);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    if (role == Qt::TextAlignmentRole && centred(column)) return static_cast<int>(Qt::AlignCenter);
    return {};
}

QVariant ClickListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::DisplayRole) return QString(kHeaders[section]);
    if (role == Qt::TextAlignmentRole && centred(section)) return static_cast<int>(Qt::AlignCenter);
    return {};
}

void ClickListModel::holdAppends() {
    ++holds_;
}

void ClickListModel::releaseAppends() {
    if (--holds_ == 0) flushAppends();
}

void ClickListModel::flushAppends() {
    const int count = list_.count();
    if (count <= shown_) return;
    // The rows are in the list already; the view learns of them now.
    beginInsertRows({}, shown_, count - 1);
    shown_ = count;
    endInsertRows();
}

void ClickListModel::rowsAppended(int, int) {
    if (holds_ == 0) flushAppends();
}

void ClickListModel::rowChanged(int row) {
    if (row < shown_) emit dataChanged(index(row, 0), index(row, kColumns - 1), {Qt::DisplayRole});
}

void ClickListModel::rowRemoved(int row) {
    flushAppends();  // the row numbers below are the list's
    beginRemoveRows({}, row, row);
    shown_ = list_.count();
    endRemoveRows();
}

void ClickListModel::allRemoved() {
    beginResetModel();
    shown_ = list_.count();
    endResetModel();
}

// --- the view

ClickListView::ClickListView(clicklist::ClickList& list, QWidget* parent)
    : QTableView(parent), list_(list), model_(list, this) {
    setModel(&model_);
    QHeaderView* columns = horizontalHeader();
    for (int c = 0; c < kColumns; ++c) setColumnWidth(c, kWidths[c]);
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
    // The header shares the list's selection by default, and with whole rows selected every
    // selection change repaints the whole header: a selection of its own (never used, the
    // sections are not selectable) keeps playback from repainting it for every entry.
    columns->setSelectionModel(new QItemSelectionModel(columns->model(), columns));
    // Rows as a report list shows them: no row header, no grid, the height of a line of text.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = "0";
    option.features |= QStyleOptionViewItem::HasDisplay;
    rows->setDefaultSectionSize(
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The selected row stays highlighted when the list loses the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    // The user's selection goes to the core, which tells every view of it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (showingSelection_) return;
        const QModelIndexList rows = selectionModel()->selectedRows();
        const int row = rows.isEmpty() ? -1 : rows.first().row();
        if (row != list_.selectedRow()) list_.selectRow(row);
    });
}

void ClickListView::pauseRedraw() {
    if (redrawPauses_++ > 0) return;
    setUpdatesEnabled(false);
    model_.holdAppends();
}

void ClickListView::resumeRedraw() {
    if (--redrawPauses_ > 0) return;
    model_.releaseAppends();
    setUpdatesEnabled(true);
}

void ClickListView::showSelection(int row) {
    model_.flushAppends();  // the row may be one the view has not heard of yet
    showingSelection_ = true;
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);  // selecting a row does not scroll the list to it
    if (row < 0)
        selectionModel()->clearSelection();
    else
        selectionModel()->setCurrentIndex(
            model_.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setAutoScroll(autoScrolling);
    showingSelection_ = false;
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
