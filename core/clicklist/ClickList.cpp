/*
 * Keeps the click entries in order together with the selected row, and tells observers when rows
 * or the selection change. Each row packs its strings into one heap block, where piece 0 is the
 * caption and text i is piece i + 1. Changing a row builds a new block through assign, and notify
 * then runs the observers. Row and text indexes are checked before anything is changed, so a bad
 * one throws and leaves the list as it was.
 */
#include "core/clicklist/ClickList.h"

#include <algorithm>
#include <cstring>

#include "core/text/Text.h"

namespace pressark::clicklist {

namespace {

[[noreturn]] void outOfBounds(int index) {
    throw text::Failure("List index out of bounds (" + text::formatInt(index) + ")");
}

}  // namespace

// --- Row

namespace {
constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);
}

// The lengths start at offset 1, right after the count byte, so they are not aligned for a 32-bit
// read; memcpy takes them out byte by byte.
std::uint32_t ClickList::Row::length(int i) const {
    std::uint32_t n = 0;
    std::memcpy(&n, data_.get() + 1 + static_cast<std::size_t>(i) * kLengthBytes, kLengthBytes);
    return n;
}

// Pieces lie end to end, so the start is the header plus all earlier lengths. For "1", "10", "20"
// the header is 1 + 3 * 4 = 13 bytes and piece 2 starts at 13 + 1 + 2 = 16. The caller keeps i
// below pieceCount().
std::string_view ClickList::Row::piece(int i) const {
    const int count = pieceCount();
    std::size_t at = 1 + static_cast<std::size_t>(count) * kLengthBytes;
    for (int k = 0; k < i; ++k) at += length(k);
    return {data_.get() + at, length(i)};
}

std::vector<std::string_view> ClickList::Row::pieces() const {
    std::vector<std::string_view> all;
    all.reserve(static_cast<std::size_t>(pieceCount()));
    std::size_t at = 1 + static_cast<std::size_t>(pieceCount()) * kLengthBytes;
    for (int i = 0; i < pieceCount(); ++i) {
        all.emplace_back(data_.get() + at, length(i));
        at += length(i);
    }
    return all;
}

void ClickList::Row::assign(const std::vector<std::string_view>& pieces) {
    // A row has a caption and a handful of texts; the count is kept in one byte.
    const std::size_t count = std::min<std::size_t>(pieces.size(), 255);
    std::size_t size = 1 + count * kLengthBytes;
    for (std::size_t i = 0; i < count; ++i) size += pieces[i].size();
    auto data = std::make_unique<char[]>(size);
    data[0] = static_cast<char>(static_cast<unsigned char>(count));
    std::size_t at = 1 + count * kLengthBytes;
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint32_t>(pieces[i].size());
        std::memcpy(data.get() + 1 + i * kLengthBytes, &n, kLengthBytes);
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (n) std::memcpy(data.get() + at, pieces[i].data(), n);
        at += n;
    }
    data_ = std::move(data);  // pieces may point into the old block until here
}

// --- ClickList

ClickList::ClickList() = default;
ClickList::~ClickList() = default;

// The list does not own its observers: each must be removed before it is destroyed. One added
// twice is told twice, until removeObserver drops both.
void ClickList::addObserver(ClickListObserver* observer) {
    observers_.push_back(observer);
}

void ClickList::removeObserver(ClickListObserver* observer) {
    std::erase(observers_, observer);
}

template <class Notice>
void ClickList::notify(Notice notice) {
    // An observer may add or remove observers while it hears of a change.
    const std::vector<ClickListObserver*> observers = observers_;
    // The loop runs over the copy but looks each observer up in the live list, so one removed
    // during the round is not called. One added during it first hears the next change.
    for (ClickListObserver* o : observers)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) notice(*o);
}

ClickList::Row& ClickList::row(int index) {
    if (index < 0 || index >= count()) outOfBounds(index);
    return rows_[static_cast<std::size_t>(index)];
}

const ClickList::Row& ClickList::row(int index) const {
    if (index < 0 || index >= count()) outOfBounds(index);
    return rows_[static_cast<std::size_t>(index)];
}

void ClickList::selectRow(int index) {
    if (index >= 0) row(index);  // checks the bounds
    const int selected = index < 0 ? -1 : index;
    if (selected == selected_) return;
    selected_ = selected;
    // Reads selected_ at each call, so when one observer changes the selection, those after it
    // hear the newer row.
    notify([&](ClickListObserver& o) { o.selectionChanged(selected_); });
}

std::string ClickList::caption(int index) const {
    return std::string(row(index).piece(0));
}

void ClickList::replacePiece(int index, int piece, std::string_view value) {
    Row& r = row(index);
    const std::string keep(value);  // value may point into the row itself
    std::vector<std::string_view> all = r.pieces();
    all[static_cast<std::size_t>(piece)] = keep;
    r.assign(all);
    notify([&](ClickListObserver& o) { o.rowChanged(index); });
}

void ClickList::setCaption(int index, std::string_view caption) {
    replacePiece(index, 0, caption);
}

std::string ClickList::text(int index, int textIndex) const {
    const Row& r = row(index);
    if (textIndex < 0 || textIndex >= r.pieceCount() - 1) outOfBounds(textIndex);
    return std::string(r.piece(textIndex + 1));
}

void ClickList::setText(int index, int textIndex, std::string_view value) {
    // A row with four texts accepts 0 to 3; writing its press time, index 4, throws and adds no
    // fifth text.
    if (textIndex < 0 || textIndex >= row(index).pieceCount() - 1) outOfBounds(textIndex);
    replacePiece(index, textIndex + 1, value);
}

std::vector<std::string> ClickList::texts(int index) const {
    const Row& r = row(index);
    std::vector<std::string> all;
    for (int i = 1; i < r.pieceCount(); ++i) all.emplace_back(r.piece(i));
    return all;
}

std::string_view ClickList::cell(int index, int column) const {
    const Row& r = row(index);
    return column >= 0 && column < r.pieceCount() ? r.piece(column) : std::string_view();
}

void ClickList::setTexts(int index, const std::vector<std::string>& texts) {
    Row& r = row(index);
    const std::string caption(r.piece(0));
    std::vector<std::string_view> all{caption};
    all.insert(all.end(), texts.begin(), texts.end());
    r.assign(all);
    notify([&](ClickListObserver& o) { o.rowChanged(index); });
}

void ClickList::appendRow(std::string_view caption, const std::vector<std::string>& texts) {
    std::vector<std::string_view> all{caption};
    all.insert(all.end(), texts.begin(), texts.end());
    rows_.emplace_back(all);
    const int first = count() - 1;
    notify([&](ClickListObserver& o) { o.rowsAppended(first, 1); });
}

void ClickList::deleteRow(int index) {
    row(index);  // checks the bounds
    // The selection goes first, so its notice comes in every case.
    if (index == selected_) selectRow(-1);
    rows_.erase(rows_.begin() + index);
    // With row 5 selected, deleting row 2 makes it 4, still the same entry. No selection, -1,
    // stays as it is.
    if (selected_ > index) --selected_;
    notify([&](ClickListObserver& o) { o.rowRemoved(index); });
}

void ClickList::deleteAll() {
    if (selected_ >= 0) selectRow(-1);
    rows_.clear();
    rows_.shrink_to_fit();
    notify([&](ClickListObserver& o) { o.allRemoved(); });
}

}  // namespace pressark::clicklist
