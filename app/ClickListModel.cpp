#include "app/ClickListModel.h"

#include "core/view/Layout.h"

namespace pressark::app {

namespace {

// Column 0 shows the row's caption, column 1 + k its text k: X, Y, click type, delay.
constexpr int kColumns = static_cast<int>(view::kListColumns.size());

const view::ListColumn& listColumn(int column) {
    return view::kListColumns[static_cast<std::size_t>(column)];
}

}  // namespace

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
    if (role == Qt::TextAlignmentRole && listColumn(column).centred)
        return static_cast<int>(Qt::AlignCenter);
    return {};
}

QVariant ClickListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::DisplayRole) return QString(listColumn(section).header);
    if (role == Qt::TextAlignmentRole && listColumn(section).centred)
        return static_cast<int>(Qt::AlignCenter);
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
    ++changingRows_;
    beginInsertRows({}, shown_, count - 1);
    shown_ = count;
    endInsertRows();
    --changingRows_;
}

void ClickListModel::rowsAppended(int, int) {
    if (holds_ == 0) flushAppends();
}

void ClickListModel::rowInserted(int row) {
    if (row > shown_) return;  // among held rows, which the view learns of with them
    ++changingRows_;
    beginInsertRows({}, row, row);
    ++shown_;
    endInsertRows();
    --changingRows_;
}

void ClickListModel::rowChanged(int row) {
    if (row < shown_) emit dataChanged(index(row, 0), index(row, kColumns - 1), {Qt::DisplayRole});
}

void ClickListModel::rowRemoved(int row) {
    flushAppends();  // the row numbers below are the list's
    ++changingRows_;
    beginRemoveRows({}, row, row);
    shown_ = list_.count();
    endRemoveRows();
    --changingRows_;
}

void ClickListModel::allRemoved() {
    ++changingRows_;
    beginResetModel();
    shown_ = list_.count();
    endResetModel();
    --changingRows_;
}

}  // namespace pressark::app
