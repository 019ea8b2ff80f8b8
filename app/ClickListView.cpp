#include "app/ClickListView.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>

#include "core/view/Layout.h"

namespace pressark::app {

namespace {

// Paints a cell as the style's item view does (its panel and selection, then the text with the
// style's margin), but keeps each text laid out once: playback repaints the played rows for
// every entry, and shaping every cell's text again was most of that cost.
class CellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& base,
               const QModelIndex& index) const override {
        QStyleOptionViewItem option = base;
        initStyleOption(&option, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QString text = option.text;
        option.text.clear();  // the panel, the selection and the focus without the text
        style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
        if (text.isEmpty()) return;

        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget)
                               .adjusted(margin, 0, -margin, 0);
        const Laid& laid = layout(text, option.font);
        const QPalette::ColorGroup group =
            !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                    : QPalette::Inactive;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, option.state & QStyle::State_Selected
                                                        ? QPalette::HighlightedText
                                                        : QPalette::Text));
        if (laid.size.width() > room.width()) {
            // Too wide for its column: elided, as the style does it (rare, never cached).
            const QString elided =
                option.fontMetrics.elidedText(text, option.textElideMode, room.width());
            painter->setClipRect(room);
            painter->drawText(room, static_cast<int>(option.displayAlignment), elided);
        } else {
            const QRect at =
                QStyle::alignedRect(option.direction, option.displayAlignment, laid.size, room);
            painter->drawStaticText(at.topLeft(), laid.text);
        }
        painter->restore();
    }

  private:
    struct Laid {
        QStaticText text;
        QSize size;  // measured as the style measures it, so the text stands where it would
    };

    const Laid& layout(const QString& text, const QFont& font) const {
        if (font != font_) {
            cache_.clear();
            font_ = font;
        }
        auto it = cache_.find(text);
        if (it == cache_.end()) {
            // The texts of a list repeat (click types, common delays); a list of many
            // different positions is bounded here.
            if (cache_.size() > 4096) cache_.clear();
            QTextLayout measure(text, font);
            measure.beginLayout();
            QTextLine line = measure.createLine();
            line.setLineWidth(1e6);
            measure.endLayout();
            Laid laid{QStaticText(text), QSizeF(line.naturalTextWidth(), line.height()).toSize()};
            laid.text.setTextFormat(Qt::PlainText);
            laid.text.prepare(QTransform(), font);
            it = cache_.insert(text, laid);
        }
        return *it;
    }

    mutable QHash<QString, Laid> cache_;
    mutable QFont font_;
};

}  // namespace

ClickListView::ClickListView(clicklist::ClickList& list, QWidget* parent)
    : QTableView(parent), list_(list), model_(list, this) {
    setModel(&model_);
    setItemDelegate(new CellDelegate(this));
    QHeaderView* columns = horizontalHeader();
    for (std::size_t c = 0; c < view::kListColumns.size(); ++c)
        setColumnWidth(static_cast<int>(c), view::kListColumns[c].width);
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
    // Tab leaves the list for the next control, as in any dialog; the arrows move in it. A
    // table view would walk its cells with Tab, and reaching another row refills the fields.
    setTabKeyNavigation(false);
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
        if (showingSelection_ || model_.changingRows()) return;
        const QModelIndexList rows = selectionModel()->selectedRows();
        const int row = rows.isEmpty() ? -1 : rows.first().row();
        if (row != list_.selectedRow()) list_.selectRow(row);
    });
    // What the view did to its selection while rows went is undone: the list's is shown.
    connect(&model_, &QAbstractItemModel::rowsRemoved, this,
            [this] { showSelection(list_.selectedRow()); });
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

void ClickListView::holdSelection(bool held) {
    selectionHeld_ = held;
    if (held || !selectionWaiting_) return;
    selectionWaiting_ = false;
    showSelection(list_.selectedRow());
}

void ClickListView::showSelection(int row) {
    if (selectionHeld_) {
        selectionWaiting_ = true;  // the core's selection of the moment is shown at the end
        return;
    }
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

}  // namespace pressark::app
