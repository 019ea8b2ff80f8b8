#pragma once
// The report-style list that holds the click list: each row has a caption (its number) and
// an ordered list of texts (X, Y, click type, delay and, for captured entries, the press time).
// Only the first four texts have columns.

#include <QStringList>
#include <QTreeWidget>

class ClickListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit ClickListView(QWidget* parent = nullptr);

    int count() const { return topLevelItemCount(); }
    int selectedRow() const;  // -1 when no row is selected
    // Selects one row (or none for -1) without scrolling to it.
    void selectRow(int row);

    QString caption(int row) const;
    void setCaption(int row, const QString& caption);

    int textCount(int row) const;
    // Failure "List index out of bounds (%d)" beyond the row's texts.
    QString text(int row, int index) const;
    void setText(int row, int index, const QString& value);
    QStringList texts(int row) const;
    void setTexts(int row, const QStringList& texts);  // replaces all texts of the row

    void appendRow(const QString& caption, const QStringList& texts);
    void deleteRow(int row);
    void deleteAll();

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
    QTreeWidgetItem* rowItem(int row) const;
    void applyPendingScroll();
    int pendingScroll_ = 0;
    bool scrollQueued_ = false;
};
