#pragma once
// The click list as Qt's item views read it: a table model over the core's ClickList, one row
// per entry, its columns those of view::kListColumns (the caption, then X, Y, the click type
// and the delay). It follows the list's notices; during a load it tells the view of new rows
// in one insertion.

#include <QAbstractTableModel>

#include "core/clicklist/ClickList.h"

namespace pressark::app {

class ClickListModel : public QAbstractTableModel, private clicklist::ClickListObserver {
    Q_OBJECT
  public:
    explicit ClickListModel(clicklist::ClickList& list, QObject* parent = nullptr);
    ~ClickListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Between these, new rows reach the view in one insertion at the end (a load appends
    // thousands of rows, and each insertion costs the view some work).
    void holdAppends();
    void releaseAppends();
    // Tells the view of held rows now.
    void flushAppends();
    // While the view hears of rows that came or went: the view moves its current row off a
    // removed one by itself, which is no selection of the user's.
    bool changingRows() const { return changingRows_ > 0; }

  private:
    void rowsAppended(int first, int count) override;
    void rowInserted(int row) override;
    void rowChanged(int row) override;
    void rowRemoved(int row) override;
    void allRemoved() override;

    clicklist::ClickList& list_;
    int shown_ = 0;  // the rows the view knows of
    int holds_ = 0;
    int changingRows_ = 0;
};

}  // namespace pressark::app
