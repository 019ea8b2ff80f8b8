#pragma once
// The click list as data: one row per entry, each with a caption (its number), the texts typed
// for the entry and what they were read as, and the selected row. Observers hear of every
// change, so views can show it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/clicklist/ClickEntries.h"

namespace pressark::clicklist {

// An entry's texts in the order the list shows them, after the caption.
enum class Column { X, Y, Type, Delay };

// A row's entry without its number: what the history keeps (the numbers follow the positions).
struct RowContent {
    EntryTexts texts;
    ClickEntry entry;
    bool operator==(const RowContent&) const = default;
};

// Hears of every change of the rows' entries, with what the changed rows held before and hold
// after: rows first.. held before and now hold after. A renumbering is not a change of them.
class ClickListEditLog {
  public:
    virtual ~ClickListEditLog() = default;
    virtual void rowsReplaced(int first, std::vector<RowContent> before,
                              std::vector<RowContent> after) = 0;
};

class ClickListObserver {
  public:
    virtual ~ClickListObserver() = default;
    virtual void rowsAppended(int /*first*/, int /*count*/) {}
    // A row came in before the end (a duplicate, an undone delete); the rows from it on
    // moved down by one.
    virtual void rowInserted(int /*row*/) {}
    virtual void rowChanged(int /*row*/) {}
    virtual void rowRemoved(int /*row*/) {}
    virtual void allRemoved() {}
    // The selected row changed: another row, or none (-1). Not sent when a deletion above it
    // only moves the selected row up.
    virtual void selectionChanged(int /*row*/) {}
};

class ClickList {
  public:
    ClickList();
    ~ClickList();
    ClickList(const ClickList&) = delete;
    ClickList& operator=(const ClickList&) = delete;

    void addObserver(ClickListObserver* observer);
    void removeObserver(ClickListObserver* observer);
    // One log at most (the history); nullptr for none.
    void setEditLog(ClickListEditLog* log) { log_ = log; }

    int count() const { return static_cast<int>(rows_.size()); }

    int selectedRow() const { return selected_; }
    // Selects one row, or none for -1. Failure "List index out of bounds (%d)" beyond the rows.
    void selectRow(int row);

    // Each fails with "List index out of bounds (%d)" for a row beyond the list's.
    std::string caption(int row) const;
    void setCaption(int row, std::string_view caption);
    // What the row's entry does.
    ClickEntry entry(int row) const;
    // The texts it was read from.
    EntryTexts texts(int row) const;
    RowContent content(int row) const;
    std::string text(int row, Column column) const;
    // What a view shows in a column: the caption (0) or a text (1 to 4, in Column's order);
    // empty beyond them. No copy, valid until the row changes.
    std::string_view cell(int row, int column) const;

    void append(std::string_view caption, const EntryReading& entry);
    // A row before row (the end for count()), numbered as caption says; the rows after it
    // keep their numbers until renumbered. A selected row at or below it moves down with it.
    void insert(int row, std::string_view caption, const RowContent& content);
    // The row takes another entry; its caption stays.
    void replace(int row, const EntryReading& entry);
    // One of the row's texts is typed anew and the entry read again; a press time stays.
    void setText(int row, Column column, std::string_view value);
    // Two rows exchange their entries; the captions stay.
    void exchange(int a, int b);
    void deleteRow(int row);
    void deleteAll();
    // Rows first.. hold before; they come to hold after, and every row from first on is
    // numbered by its position. For undoing and redoing what the log heard.
    void restore(int first, const std::vector<RowContent>& before,
                 const std::vector<RowContent>& after);

  private:
    // A row in one block of its own, so that a list of 100,000 entries costs one small
    // allocation per row: the entry's fields, each text's length, then the texts' bytes.
    class Row {
      public:
        Row(std::string_view caption, const EntryTexts& texts, const ClickEntry& entry);
        ClickEntry entry() const;
        // 0 the caption, then the texts in Column's order.
        std::string_view piece(int i) const;
        EntryTexts texts() const;

      private:
        std::unique_ptr<char[]> data_;
    };

    Row& row(int index);
    const Row& row(int index) const;
    template <class Notice>
    void notify(Notice notice);
    void logged(int first, std::vector<RowContent> before, std::vector<RowContent> after);

    std::vector<Row> rows_;
    int selected_ = -1;
    std::vector<ClickListObserver*> observers_;
    ClickListEditLog* log_ = nullptr;
};

}  // namespace pressark::clicklist
