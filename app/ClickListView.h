#pragma once
// The click list on screen: the report-style view of ClickListModel (the columns' widths from
// view::kListColumns; whole-row single selection that stays visible without the focus; no
// editing in place), its cells painted by a delegate that lays each text out once. A table
// view rather than a tree view: the tree asks the X server where the pointer is every time it
// paints, and playback repaints the list for every entry of a short list.

#include <QTableView>

#include "app/ClickListModel.h"
#include "core/clicklist/ClickList.h"

namespace pressark::app {

class ClickListView : public QTableView {
    Q_OBJECT
  public:
    ClickListView(clicklist::ClickList& list, QWidget* parent = nullptr);

    // Selects one row (or none for -1) without scrolling to it, as the core's selection says.
    void showSelection(int row);
    // While held, the core's selection reaches the view only when the hold ends: playback
    // selects a row for every entry, and that costs the view more than painting it.
    void holdSelection(bool held);
    // Holds back drawing and tells the view of new rows at once, until resumed.
    void pauseRedraw();
    void resumeRedraw();

    // How far a new entry scrolls the list: towards its end, unless the view stands further up.
    static constexpr int kAppendScrollPixels = 10000;

    // Scrolls the view down by pixels, bounded by the ends. Applied once the rows are laid
    // out, so a burst of appends costs one layout.
    void scrollByPixels(int dy);
    int scrollOffset() const;  // pixels from the top, after pending scrolls are applied

  protected:
    // The rows are never edited in place. Qt still prepares an editor's style options on
    // every change of the current row, which playback makes for every entry.
    bool edit(const QModelIndex&, EditTrigger, QEvent*) override { return false; }

  private:
    void applyPendingScroll();

    clicklist::ClickList& list_;
    ClickListModel model_;
    int redrawPauses_ = 0;
    bool showingSelection_ = false;  // the selection change comes from the core
    bool selectionHeld_ = false;
    bool selectionWaiting_ = false;
    int pendingScroll_ = 0;
    bool scrollQueued_ = false;
};

}  // namespace pressark::app
