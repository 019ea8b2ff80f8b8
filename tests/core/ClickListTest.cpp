// The click list as data: rows kept whole, their entries as read, bounds, and the notices a
// view gets.
#include <gtest/gtest.h>

#include "core/clicklist/ClickList.h"
#include "core/text/Text.h"

using namespace pressark;
using clicklist::Column;
using clicklist::EntryTexts;

namespace {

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

clicklist::EntryReading captured(const EntryTexts& texts, std::uint32_t pressTime) {
    auto entry = clicklist::readEntry(texts);
    entry.entry.pressTime = pressTime;
    return entry;
}

TEST(ClickList, RowsKeepTheirTextsAndEntriesWhateverTheirShape) {
    clicklist::ClickList list;
    const std::string longText(70000, 'x');
    const EntryTexts shapes[] = {{},
                                 {"1", "2", "Single left click", "10"},
                                 {"pointer", "pointer", "Double middle click", "-5"},
                                 {longText, "", "", longText}};
    for (const EntryTexts& texts : shapes) list.append("n", clicklist::readEntry(texts));
    list.append("n", captured(shapes[1], 4294967295u));
    for (int row = 0; row < list.count(); ++row) {
        const EntryTexts& texts = shapes[row % 4 + row / 4];
        EXPECT_EQ(list.caption(row), "n");
        EXPECT_EQ(list.texts(row), texts) << row;
        EXPECT_EQ(list.entry(row).position, clicklist::readEntry(texts).entry.position) << row;
        EXPECT_EQ(list.cell(row, 1), texts.x) << row;
        EXPECT_EQ(list.cell(row, 4), texts.delay) << row;
        EXPECT_EQ(list.cell(row, 99), "");
    }
    const clicklist::ClickEntry both = list.entry(2);
    EXPECT_EQ(both, clicklist::readEntry(shapes[2]).entry) << "every field comes back";
    EXPECT_EQ(list.entry(4).pressTime, 4294967295u);
    EXPECT_EQ(list.entry(1).pressTime, std::nullopt);

    // A text typed anew is read again; a press time stays.
    list.setText(4, Column::X, list.text(4, Column::Y));  // a value taken from the row itself
    EXPECT_EQ(list.texts(4), (EntryTexts{"2", "2", "Single left click", "10"}));
    list.setText(4, Column::Type, "Double right click");
    EXPECT_EQ(list.entry(4).button, platform::MouseButton::Right);
    EXPECT_EQ(list.entry(4).clicks, clicklist::Clicks::Double);
    EXPECT_EQ(list.entry(4).position, (clicklist::Position{platform::PixelPoint{2, 2}}));
    EXPECT_EQ(list.entry(4).pressTime, 4294967295u);
    list.setCaption(3, "3");
    EXPECT_EQ(list.caption(3), "3");
    EXPECT_EQ(list.text(3, Column::Delay), longText);

    const auto failure = [&](auto f) {
        try {
            f();
        } catch (const text::Failure& e) {
            return std::string(e.what());
        }
        return std::string("none");
    };
    EXPECT_EQ(failure([&] { list.text(5, Column::X); }), "List index out of bounds (5)");
    EXPECT_EQ(failure([&] { list.entry(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(failure([&] { list.setText(6, Column::X, "x"); }), "List index out of bounds (6)");
    EXPECT_EQ(failure([&] { list.selectRow(7); }), "List index out of bounds (7)");
}

TEST(ClickList, ViewsHearOfEveryChangeAndTheSelectionFollowsItsRow) {
    clicklist::ClickList list;
    Notices notices;
    list.addObserver(&notices);
    for (const char* caption : {"1", "2", "3"})
        list.append(caption, clicklist::readEntry({caption, "0", "", "0"}));
    list.selectRow(2);
    list.selectRow(2);  // no change, no notice
    list.deleteRow(0);  // above the selection: it moves up with its row, silently
    EXPECT_EQ(list.selectedRow(), 1);
    list.replace(1, clicklist::readEntry({"z", "", "", ""}));
    list.exchange(0, 1);
    EXPECT_EQ(list.text(0, Column::X), "z");
    EXPECT_EQ(list.caption(0), "2") << "the numbers stay";
    list.deleteRow(1);  // the selected row: the selection goes first
    list.deleteAll();
    EXPECT_EQ(notices.seen,
              (std::vector<std::string>{"append 0+1", "append 1+1", "append 2+1", "select 2",
                                        "remove 0", "change 1", "change 0", "change 1", "select -1",
                                        "remove 1", "clear"}));
    list.removeObserver(&notices);
    list.append("1", clicklist::readEntry({}));
    EXPECT_EQ(notices.seen.size(), 11u);
}

}  // namespace
