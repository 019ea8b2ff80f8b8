// The click list as data: rows of any shape kept whole, bounds, and the notices a view gets.
#include <gtest/gtest.h>

#include "core/clicklist/ClickList.h"
#include "core/text/Text.h"

using namespace pressark;

namespace {

using Texts = std::vector<std::string>;

// An observer that writes each notice down as a short text. A test can then compare the whole
// sequence, and so the order of notices as well as their number.
struct Notices : clicklist::ClickListObserver {
    std::vector<std::string> seen;
    void rowsAppended(int first, int count) override {
        // The form is first row, plus sign, count: one row added to an empty list gives "append
        // 0+1".
        seen.push_back("append " + std::to_string(first) + "+" + std::to_string(count));
    }
    void rowChanged(int row) override { seen.push_back("change " + std::to_string(row)); }
    void rowRemoved(int row) override { seen.push_back("remove " + std::to_string(row)); }
    void allRemoved() override { seen.push_back("clear"); }
    void selectionChanged(int row) override { seen.push_back("select " + std::to_string(row)); }
};

TEST(ClickList, RowsKeepEveryTextWhateverItsShape) {
    clicklist::ClickList list;
    const std::string longText(70000, 'x');
    // The shapes run from no text at all to ten texts, with one text of 70000 characters, more
    // than a 16-bit length can count.
    const Texts shapes[] = {{}, {"", "", ""}, {"1", "2", "Single left click", "10", "123"},
                            {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, {longText}};
    for (const Texts& texts : shapes) list.appendRow("n", texts);
    for (int row = 0; row < list.count(); ++row) {
        EXPECT_EQ(list.caption(row), "n");
        EXPECT_EQ(list.texts(row), shapes[row]) << row;
        // Column 1 of a cell is text 0 of the row. A column beyond the row's texts gives an empty
        // text, where text() fails instead.
        EXPECT_EQ(list.cell(row, 1), shapes[row].empty() ? "" : shapes[row][0]) << row;
        EXPECT_EQ(list.cell(row, 99), "");
    }
    list.setText(2, 1, list.text(2, 0));  // a value taken from the row itself
    EXPECT_EQ(list.texts(2), (Texts{"1", "1", "Single left click", "10", "123"}));
    list.setCaption(3, "3");
    EXPECT_EQ(list.caption(3), "3");
    EXPECT_EQ(list.text(3, 9), "j");

    // Returns the message of the failure, or "none" if the call went through, so a missing failure
    // also shows up as a difference.
    const auto failure = [&](auto f) {
        try {
            f();
        } catch (const text::Failure& e) {
            return std::string(e.what());
        }
        return std::string("none");
    };
    // The number in the message is the index at fault, be it row or text. Row 0 has no texts, so
    // its text 0 fails; the five rows end at 4, so row 5 fails.
    EXPECT_EQ(failure([&] { list.text(0, 0); }), "List index out of bounds (0)");
    EXPECT_EQ(failure([&] { list.text(5, 0); }), "List index out of bounds (5)");
    // Row 2 has five texts, so 5 is one past the end: setting a text replaces one and never
    // extends the row.
    EXPECT_EQ(failure([&] { list.setText(2, 5, "x"); }), "List index out of bounds (5)");
    EXPECT_EQ(failure([&] { list.selectRow(7); }), "List index out of bounds (7)");
}

TEST(ClickList, ViewsHearOfEveryChangeAndTheSelectionFollowsItsRow) {
    clicklist::ClickList list;
    Notices notices;
    list.addObserver(&notices);
    for (const char* caption : {"1", "2", "3"}) list.appendRow(caption, {caption});
    list.selectRow(2);
    list.selectRow(2);  // no change, no notice
    list.deleteRow(0);  // above the selection: it moves up with its row, silently
    // The selected row was 2 and one row above it went, so the same row is now 1. The list of
    // notices below has "remove 0" with no "select" after it.
    EXPECT_EQ(list.selectedRow(), 1);
    list.setTexts(1, {"z"});
    list.deleteRow(1);  // the selected row: the selection goes first
    list.deleteAll();
    // "select -1" stands before "remove 1": a view hears that nothing is selected while the row
    // still exists.
    EXPECT_EQ(notices.seen,
              (std::vector<std::string>{"append 0+1", "append 1+1", "append 2+1", "select 2",
                                        "remove 0", "change 1", "select -1", "remove 1", "clear"}));
    list.removeObserver(&notices);
    list.appendRow("1", {});
    // The append after removeObserver added nothing to the nine notices above.
    EXPECT_EQ(notices.seen.size(), 9u);
}

}  // namespace
