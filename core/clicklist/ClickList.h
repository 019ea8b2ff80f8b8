#pragma once
// The click list as data: one row per entry, each with a caption (its number) and an ordered
// list of texts (X, Y, click type, delay and, for captured entries, the press time), and the
// selected row. Observers hear of every change, so views can show it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pressark::clicklist {

// The texts of a row, in the order the row keeps them. The press time is kept only by
// entries that capture made.
enum class Column { X, Y, Type, Delay, PressTime };

class ClickListObserver {
  public:
    virtual ~ClickListObserver() = default;
    virtual void rowsAppended(int /*first*/, int /*count*/) {}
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

    int count() const { return static_cast<int>(rows_.size()); }

    int selectedRow() const { return selected_; }
    // Selects one row, or none for -1. Failure "List index out of bounds (%d)" beyond the rows.
    void selectRow(int row);

    // Failure "List index out of bounds (%d)" for a row or text index beyond the list's.
    std::string caption(int row) const;
    void setCaption(int row, std::string_view caption);
    std::string text(int row, int index) const;
    void setText(int row, int index, std::string_view value);
    std::string text(int row, Column column) const { return text(row, static_cast<int>(column)); }
    void setText(int row, Column column, std::string_view value) {
        setText(row, static_cast<int>(column), value);
    }
    std::vector<std::string> texts(int row) const;
    // What a view shows in a column: the caption (0) or a text (1 on); empty beyond the
    // row's texts. No copy, valid until the row changes.
    std::string_view cell(int row, int column) const;
    void setTexts(int row, const std::vector<std::string>& texts);  // replaces all texts

    void appendRow(std::string_view caption, const std::vector<std::string>& texts);
    void deleteRow(int row);
    void deleteAll();

  private:
    // A row's caption and texts in one block of its own, so a list of 100,000 entries costs
    // one small allocation per row: the piece count, each piece's length, then the bytes.
    class Row {
      public:
        explicit Row(const std::vector<std::string_view>& pieces) { assign(pieces); }
        int pieceCount() const { return data_ ? static_cast<unsigned char>(data_[0]) : 0; }
        std::string_view piece(int i) const;
        std::vector<std::string_view> pieces() const;
        void assign(const std::vector<std::string_view>& pieces);

      private:
        std::uint32_t length(int i) const;
        std::unique_ptr<char[]> data_;
    };

    Row& row(int index);
    const Row& row(int index) const;
    void replacePiece(int row, int piece, std::string_view value);
    template <class Notice>
    void notify(Notice notice);

    std::vector<Row> rows_;
    int selected_ = -1;
    std::vector<ClickListObserver*> observers_;
};

}  // namespace pressark::clicklist
