/*
 * Shows the click entries as a flat tree in which each row keeps its caption and texts together as
 * numbered pieces: piece 0 is the caption and text i is piece i + 1. The list's methods find a row
 * through rowItem, which throws for a bad index; the setters then change a copy of the pieces and
 * hand the whole set back, so that the row is repacked and the view told. Scrolling requests are
 * added up and applied later from the event loop, or at once when the offset is asked for.
 */
#include "ClickListView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>

#include "Toolkit.h"

namespace {

// Columns 0 to 4 show the caption and these texts. A further one, such as a captured press time,
// can be read through text() but has no column.
constexpr int kShownTexts = 4;

// One row: its caption and all its texts (shown or not) kept in a single string, so a list of
// 100,000 entries costs one small allocation per row on top of the item itself.
class ClickRow : public QTreeWidgetItem {
  public:
    ClickRow(const QString& caption, const QStringList& texts) {
        QStringList all{caption};
        all += texts;
        assign(all);
    }

    int pieceCount() const { return spill_ ? static_cast<int>(spill_->size()) : count_; }
    // ends_[i] is the offset just past piece i, so a piece begins where the one before it ends.
    // "1", "10", "20" pack into "11020" with ends 1, 3, 5, and piece 2 is the two characters from
    // offset 3. The index is not checked here; callers keep it below pieceCount().
    QString piece(int i) const {
        if (spill_) return spill_->at(i);
        const int begin = i == 0 ? 0 : ends_[i - 1];
        return packed_.mid(begin, ends_[i] - begin);
    }
    QStringList pieces() const {
        QStringList all;
        all.reserve(pieceCount());
        for (int i = 0; i < pieceCount(); ++i) all.push_back(piece(i));
        return all;
    }
    void setPieces(const QStringList& all) {
        assign(all);
        emitDataChanged();
    }

    // The view draws its strings from the packed pieces, not from the base item's storage; a
    // column the row has no piece for shows blank.
    QVariant data(int column, int role) const override {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 &&
            column <= kShownTexts)
            return column < pieceCount() ? piece(column) : QString();
        if (role == Qt::TextAlignmentRole && (column == 1 || column == 2 || column == 4))
            return static_cast<int>(Qt::AlignCenter);
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 &&
            column <= kShownTexts) {
            // A column past the row's end is padded up to with empty texts: writing column 3 of a
            // row with two pieces leaves it with four.
            QStringList all = pieces();
            while (all.size() <= column) all.push_back(QString());
            all[column] = value.toString();
            setPieces(all);
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

  private:
    static constexpr int kInline = 8;  // caption and seven texts; more spill into a list

    // A row is in one of two forms, and a non-null spill_ tells the readers which. The constructor
    // calls this directly, as there is no tree to notify yet; later changes go through setPieces.
    void assign(const QStringList& all) {
        if (all.size() > kInline) {
            spill_ = std::make_unique<QStringList>(all);
            packed_.clear();
            count_ = 0;
            return;
        }
        // Needed when a long row becomes short again: piece() looks at spill_ first and would go
        // on returning the old texts.
        spill_.reset();
        qsizetype length = 0;
        for (const QString& p : all) length += p.size();
        QString packed;
        packed.reserve(length);
        for (int i = 0; i < all.size(); ++i) {
            packed += all[i];
            ends_[static_cast<std::size_t>(i)] = static_cast<int>(packed.size());
        }
        packed_ = std::move(packed);
        count_ = static_cast<std::uint8_t>(all.size());
    }

    QString packed_;
    std::array<int, kInline> ends_{};
    std::uint8_t count_ = 0;
    std::unique_ptr<QStringList> spill_;
};

// The cast is unchecked and relies on top-level items being ClickRow objects, as appendRow makes
// them.
ClickRow* asRow(QTreeWidgetItem* item) {
    return static_cast<ClickRow*>(item);
}

}  // namespace

ClickListView::ClickListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(5);
    setHeaderLabels({"No", "X", "Y", "Click type", "Delay"});
    const int widths[] = {30, 50, 50, 100, 50};
    for (int c = 0; c < 5; ++c) setColumnWidth(c, widths[c]);
    for (int c : {1, 2, 4}) headerItem()->setTextAlignment(c, Qt::AlignCenter);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // The header shares the list's selection by default, and with whole rows selected every
    // selection change repaints the whole header: a selection of its own (never used, the
    // sections are not selectable) keeps playback from repainting it for every entry.
    header()->setSelectionModel(new QItemSelectionModel(header()->model(), header()));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row instead of each, which matters for very long lists.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the scroll bar count in pixels, the unit scrollByPixels and scrollOffset work in.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The selected row stays highlighted when the list loses the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
}

// topLevelItem gives null for a negative or too large row. Throwing here lets the other methods
// use the result unchecked.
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
        // Moves the current item along with the selection, so the arrow keys go on from this row.
        setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    setAutoScroll(autoScrolling);
}

QString ClickListView::caption(int row) const {
    return asRow(rowItem(row))->piece(0);
}

void ClickListView::setCaption(int row, const QString& caption) {
    ClickRow* item = asRow(rowItem(row));
    QStringList all = item->pieces();
    all[0] = caption;
    item->setPieces(all);
}

QStringList ClickListView::texts(int row) const {
    QStringList all = asRow(rowItem(row))->pieces();
    all.removeFirst();
    return all;
}

int ClickListView::textCount(int row) const {
    return asRow(rowItem(row))->pieceCount() - 1;
}

QString ClickListView::text(int row, int index) const {
    const ClickRow* item = asRow(rowItem(row));
    // The caption is not counted: a row of four texts has five pieces, accepts 0 to 3 and throws
    // for 4.
    if (index < 0 || index >= item->pieceCount() - 1)
        throw platform::Failure("List index out of bounds (" + std::to_string(index) + ")");
    return item->piece(index + 1);
}

// Replaces a text the row already has and, unlike setData, never lengthens the row. The whole row
// is repacked because a text of another length shifts the offsets after it.
void ClickListView::setText(int row, int index, const QString& value) {
    ClickRow* item = asRow(rowItem(row));
    QStringList all = item->pieces();
    if (index < 0 || index >= all.size() - 1)
        throw platform::Failure("List index out of bounds (" + std::to_string(index) + ")");
    all[index + 1] = value;
    item->setPieces(all);
}

// The caption stays while the number of texts may change, so rows with and without a press time
// can be exchanged.
void ClickListView::setTexts(int row, const QStringList& texts) {
    ClickRow* item = asRow(rowItem(row));
    QStringList all{item->piece(0)};
    all += texts;
    item->setPieces(all);
}

void ClickListView::appendRow(const QString& caption, const QStringList& texts) {
    // The tree owns the item from here on.
    addTopLevelItem(new ClickRow(caption, texts));
}

void ClickListView::deleteRow(int row) {
    QTreeWidgetItem* item = rowItem(row);
    // Take the selection away first, so the change event reports it in every case.
    if (item->isSelected()) clearSelection();
    // Deleting an item also takes it out of its tree.
    delete item;
}

void ClickListView::deleteAll() {
    if (selectedRow() >= 0) clearSelection();
    clear();
}

// Only the first request queues a timer; later ones just add to the sum. Many rows appended in one
// go therefore cost one layout and one scroll.
void ClickListView::scrollByPixels(int dy) {
    pendingScroll_ += dy;
    if (scrollQueued_) return;
    scrollQueued_ = true;
    QTimer::singleShot(0, this, [this] { applyPendingScroll(); });
}

void ClickListView::applyPendingScroll() {
    // Reset before the early return, or later requests would never be queued. The timer may find
    // nothing to do because scrollOffset has already applied the sum.
    scrollQueued_ = false;
    if (pendingScroll_ == 0) return;
    // Layout after an append is delayed, so the bar's maximum may not yet include the new rows;
    // both calls bring it up to date before the clamp. At 90 of 100, a request for 20 then ends at
    // 100.
    executeDelayedItemsLayout();
    updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(bar->value() + pendingScroll_, bar->minimum(), bar->maximum()));
    pendingScroll_ = 0;
}

int ClickListView::scrollOffset() const {
    // Pending scrolling is applied first so that the answer includes it; this changes the widget,
    // hence the cast in a const method.
    const_cast<ClickListView*>(this)->applyPendingScroll();
    return verticalScrollBar()->value();
}
