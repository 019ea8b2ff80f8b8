#include "core/clicklist/ClickList.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/text/Text.h"

namespace pressark::clicklist {

namespace {

[[noreturn]] void outOfBounds(int index) {
    throw text::Failure("List index out of bounds (" + text::formatInt(index) + ")");
}

// --- a row's block: the entry's fields, packed (14 bytes for a typed entry, 18 for a captured
// one, where the struct takes 32), then five lengths (the caption's and the four texts'),
// then their bytes

constexpr int kPieces = 5;
constexpr std::uint8_t kNoType = 0xFF;

// The flags byte; the button in its top two bits.
enum Flag : std::uint8_t {
    kAtPointerFlag = 1,
    kDoubleFlag = 2,
    kPressTimeFlag = 4,
    kTypeExactFlag = 8,
};
constexpr int kButtonShift = 4;

// X, Y and the delay, the flags, the type, then the press time where there is one.
constexpr std::size_t kFieldBytes = 3 * 4 + 2;
// A length takes one byte, or for 255 bytes and more that byte at 255 and four more.
constexpr std::uint8_t kLongLength = 0xFF;

void put(char*& at, const void* value, std::size_t n) {
    std::memcpy(at, value, n);
    at += n;
}
void take(const char*& at, void* value, std::size_t n) {
    std::memcpy(value, at, n);
    at += n;
}

// The length at at, which moves past it.
std::uint32_t takeLength(const char*& at) {
    const auto first = static_cast<std::uint8_t>(*at++);
    if (first != kLongLength) return first;
    std::uint32_t n = 0;
    take(at, &n, sizeof n);
    return n;
}

}  // namespace

ClickList::Row::Row(std::string_view caption, const EntryTexts& texts, const ClickEntry& e) {
    const std::array<std::string_view, kPieces> pieces{caption, texts.x, texts.y, texts.clickType,
                                                       texts.delay};
    std::size_t size = kFieldBytes + (e.pressTime ? 4 : 0);
    for (std::string_view p : pieces) size += p.size() + (p.size() < kLongLength ? 1 : 5);
    auto data = std::make_unique<char[]>(size);

    std::int32_t x = 0, y = 0;
    std::uint8_t flags = static_cast<std::uint8_t>(static_cast<int>(e.button) << kButtonShift);
    if (const auto* at = std::get_if<platform::PixelPoint>(&e.position)) {
        x = at->x;
        y = at->y;
    } else {
        flags |= kAtPointerFlag;
    }
    if (e.clicks == Clicks::Double) flags |= kDoubleFlag;
    if (e.pressTime) flags |= kPressTimeFlag;
    if (e.typeExact) flags |= kTypeExactFlag;
    const std::uint8_t type = e.type ? static_cast<std::uint8_t>(*e.type) : kNoType;

    char* at = data.get();
    put(at, &x, 4);
    put(at, &y, 4);
    put(at, &e.delayMs, 4);
    put(at, &flags, 1);
    put(at, &type, 1);
    if (e.pressTime) put(at, &*e.pressTime, 4);
    for (std::string_view p : pieces) {
        const auto n = static_cast<std::uint32_t>(p.size());
        if (n < kLongLength) {
            *at++ = static_cast<char>(n);
        } else {
            *at++ = static_cast<char>(kLongLength);
            put(at, &n, sizeof n);
        }
    }
    for (std::string_view p : pieces)
        if (!p.empty()) put(at, p.data(), p.size());
    data_ = std::move(data);  // the pieces may point into the old block until here
}

ClickEntry ClickList::Row::entry() const {
    std::int32_t x = 0, y = 0;
    std::uint8_t flags = 0, type = 0;
    ClickEntry e;
    const char* at = data_.get();
    take(at, &x, 4);
    take(at, &y, 4);
    take(at, &e.delayMs, 4);
    take(at, &flags, 1);
    take(at, &type, 1);
    if (flags & kPressTimeFlag) {
        std::uint32_t pressed = 0;
        take(at, &pressed, 4);
        e.pressTime = pressed;
    }
    if (flags & kAtPointerFlag)
        e.position = AtPointer{};
    else
        e.position = platform::PixelPoint{x, y};
    e.button = static_cast<platform::MouseButton>(flags >> kButtonShift);
    e.clicks = flags & kDoubleFlag ? Clicks::Double : Clicks::Single;
    if (type != kNoType) e.type = static_cast<ClickType>(type);
    e.typeExact = flags & kTypeExactFlag;
    return e;
}

std::string_view ClickList::Row::piece(int i) const {
    const char* at = data_.get() + kFieldBytes;
    if (static_cast<std::uint8_t>(data_[kFieldBytes - 2]) & kPressTimeFlag) at += 4;
    std::array<std::uint32_t, kPieces> lengths{};
    for (std::uint32_t& n : lengths) n = takeLength(at);
    for (int k = 0; k < i; ++k) at += lengths[static_cast<std::size_t>(k)];
    return {at, lengths[static_cast<std::size_t>(i)]};
}

EntryTexts ClickList::Row::texts() const {
    return {std::string(piece(1)), std::string(piece(2)), std::string(piece(3)),
            std::string(piece(4))};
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

void ClickList::setCaption(int index, std::string_view caption) {
    Row& r = row(index);
    r = Row(caption, r.texts(), r.entry());
    notify([&](ClickListObserver& o) { o.rowChanged(index); });
}

ClickEntry ClickList::entry(int index) const {
    return row(index).entry();
}

EntryTexts ClickList::texts(int index) const {
    return row(index).texts();
}

RowContent ClickList::content(int index) const {
    const Row& r = row(index);
    return {r.texts(), r.entry()};
}

void ClickList::logged(int first, std::vector<RowContent> before, std::vector<RowContent> after) {
    if (log_) log_->rowsReplaced(first, std::move(before), std::move(after));
}

std::string ClickList::text(int index, Column column) const {
    return std::string(row(index).piece(static_cast<int>(column) + 1));
}

std::string_view ClickList::cell(int index, int column) const {
    const Row& r = row(index);
    return column >= 0 && column < kPieces ? r.piece(column) : std::string_view();
}

void ClickList::append(std::string_view caption, const EntryReading& entry) {
    rows_.emplace_back(caption, entry.texts, entry.entry);
    const int first = count() - 1;
    logged(first, {}, {{entry.texts, entry.entry}});
    notify([&](ClickListObserver& o) { o.rowsAppended(first, 1); });
}

void ClickList::insert(int index, std::string_view caption, const RowContent& content) {
    if (index == count()) return append(caption, {content.texts, content.entry});
    row(index);  // checks the bounds
    rows_.emplace(rows_.begin() + index, caption, content.texts, content.entry);
    logged(index, {}, {content});
    notify([&](ClickListObserver& o) { o.rowInserted(index); });
    // The selected entry stays selected, one row further down.
    if (selected_ >= index) {
        ++selected_;
        notify([&](ClickListObserver& o) { o.selectionChanged(selected_); });
    }
}

void ClickList::replace(int index, const EntryReading& entry) {
    Row& r = row(index);
    RowContent before{r.texts(), r.entry()};
    const std::string caption(r.piece(0));
    r = Row(caption, entry.texts, entry.entry);
    logged(index, {std::move(before)}, {{entry.texts, entry.entry}});
    notify([&](ClickListObserver& o) { o.rowChanged(index); });
}

void ClickList::setText(int index, Column column, std::string_view value) {
    const Row& r = row(index);
    EntryTexts texts = r.texts();
    std::string* target = column == Column::X      ? &texts.x
                          : column == Column::Y    ? &texts.y
                          : column == Column::Type ? &texts.clickType
                                                   : &texts.delay;
    *target = std::string(value);
    EntryReading reading = readEntry(std::move(texts));
    reading.entry.pressTime = r.entry().pressTime;
    replace(index, reading);
}

void ClickList::exchange(int a, int b) {
    const RowContent contentA = content(a), contentB = content(b);
    // Neighbours are one change of two rows; others two changes.
    if (b == a + 1 || a == b + 1) {
        const bool aFirst = a < b;
        logged(std::min(a, b), {aFirst ? contentA : contentB, aFirst ? contentB : contentA},
               {aFirst ? contentB : contentA, aFirst ? contentA : contentB});
    } else if (a != b) {
        logged(a, {contentA}, {contentB});
        logged(b, {contentB}, {contentA});
    }
    // Each row is looked up again: an observer may have changed the list meanwhile.
    row(a) = Row(caption(a), contentB.texts, contentB.entry);
    notify([&](ClickListObserver& o) { o.rowChanged(a); });
    row(b) = Row(caption(b), contentA.texts, contentA.entry);
    notify([&](ClickListObserver& o) { o.rowChanged(b); });
}

void ClickList::deleteRow(int index) {
    RowContent before = content(index);  // checks the bounds
    // The selection goes first, so its notice comes in every case.
    if (index == selected_) selectRow(-1);
    rows_.erase(rows_.begin() + index);
    if (selected_ > index) --selected_;
    logged(index, {std::move(before)}, {});
    notify([&](ClickListObserver& o) { o.rowRemoved(index); });
}

void ClickList::deleteAll() {
    if (selected_ >= 0) selectRow(-1);
    if (log_ && !rows_.empty()) {
        std::vector<RowContent> before;
        before.reserve(rows_.size());
        for (const Row& r : rows_) before.push_back({r.texts(), r.entry()});
        logged(0, std::move(before), {});
    }
    rows_.clear();
    rows_.shrink_to_fit();
    notify([&](ClickListObserver& o) { o.allRemoved(); });
}

void ClickList::restore(int first, const std::vector<RowContent>& before,
                        const std::vector<RowContent>& after) {
    const int had = static_cast<int>(before.size());
    const int has = static_cast<int>(after.size());
    const int common = std::min(had, has);
    for (int i = 0; i < common; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (before[k] != after[k]) replace(first + i, {after[k].texts, after[k].entry});
    }
    if (has > had) {
        for (int i = common; i < has; ++i)
            insert(first + i, text::formatInt(first + i + 1), after[static_cast<std::size_t>(i)]);
    } else if (first == 0 && common == 0 && had == count()) {
        deleteAll();
    } else {
        // From the last: rows at the end go without moving the others.
        for (int r = first + had - 1; r >= first + common; --r) deleteRow(r);
    }
    if (has == had) return;
    for (int r = first + common; r < count(); ++r) {
        const std::string number = text::formatInt(r + 1);
        if (row(r).piece(0) != number) setCaption(r, number);
    }
}

}  // namespace pressark::clicklist
