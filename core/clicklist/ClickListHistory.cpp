#include "core/clicklist/ClickListHistory.h"

#include <algorithm>
#include <utility>

namespace pressark::clicklist {

ClickListHistory::ClickListHistory(ClickList& list, std::size_t maxSteps, std::size_t maxBytes)
    : list_(list), maxSteps_(std::max<std::size_t>(maxSteps, 1)), maxBytes_(maxBytes) {
    list_.setEditLog(this);
}

ClickListHistory::~ClickListHistory() {
    list_.setEditLog(nullptr);
}

ClickListHistory::Step::Step(ClickListHistory& history, std::uint64_t joinKey) : history_(history) {
    history_.open(joinKey);
}

ClickListHistory::Step::~Step() {
    history_.close();
}

void ClickListHistory::Step::alsoRestores(std::function<void()> undo, std::function<void()> redo) {
    history_.current_.undoAlso = std::move(undo);
    history_.current_.redoAlso = std::move(redo);
}

std::size_t ClickListHistory::bytesOf(const std::vector<RowContent>& rows) {
    std::size_t n = 0;
    for (const RowContent& r : rows)
        n += sizeof r + r.texts.x.size() + r.texts.y.size() + r.texts.clickType.size() +
             r.texts.delay.size();
    return n;
}

void ClickListHistory::open(std::uint64_t joinKey) {
    if (depth_++ > 0) return;
    joined_ = joinKey != 0 && joinKey == joinableKey_ && !done_.empty();
    if (joined_) {
        current_ = std::move(done_.back());
        done_.pop_back();
        bytes_ -= current_.bytes;
        return;
    }
    current_ = Record{};
    current_.joinKey = joinKey;
    current_.selectedBefore = list_.selectedRow();
}

void ClickListHistory::close() {
    if (--depth_ > 0) return;
    Record record = std::move(current_);
    current_ = Record{};
    if (record.edits.empty() && !record.undoAlso && !joined_) return;  // nothing changed
    record.selectedAfter = list_.selectedRow();
    record.bytes = 0;
    for (const Edit& e : record.edits)
        record.bytes += sizeof e + bytesOf(e.before) + bytesOf(e.after);
    bytes_ += record.bytes;
    joinableKey_ = record.joinKey;
    done_.push_back(std::move(record));
    for (const Record& r : undone_) bytes_ -= r.bytes;
    undone_.clear();
    keepWithinBounds();
}

void ClickListHistory::keepWithinBounds() {
    while (!done_.empty() && (done_.size() > maxSteps_ || bytes_ > maxBytes_)) {
        bytes_ -= done_.front().bytes;
        done_.pop_front();
    }
}

void ClickListHistory::rowsReplaced(int first, std::vector<RowContent> before,
                                    std::vector<RowContent> after) {
    if (restoring_ || before == after) return;
    const Step step(*this);  // a change outside any step is one of its own
    std::vector<Edit>& edits = current_.edits;
    if (!edits.empty()) {
        // A change of rows the step's last change made (a capture's press after the one
        // before, a load's next line) widens that change rather than adding one.
        Edit& last = edits.back();
        const int lastEnd = last.first + static_cast<int>(last.after.size());
        if (first >= last.first && first + static_cast<int>(before.size()) <= lastEnd) {
            const auto at = last.after.begin() + (first - last.first);
            const auto rest = last.after.erase(at, at + static_cast<std::ptrdiff_t>(before.size()));
            last.after.insert(rest, std::make_move_iterator(after.begin()),
                              std::make_move_iterator(after.end()));
            return;
        }
    }
    edits.push_back({first, std::move(before), std::move(after)});
}

void ClickListHistory::select(int row) {
    list_.selectRow(row >= 0 && row < list_.count() ? row : -1);
}

bool ClickListHistory::undo() {
    return putBack(done_, undone_, true);
}

bool ClickListHistory::redo() {
    return putBack(undone_, done_, false);
}

bool ClickListHistory::putBack(std::deque<Record>& from, std::deque<Record>& to, bool undoing) {
    if (depth_ > 0 || from.empty()) return false;
    Record record = std::move(from.back());
    from.pop_back();
    joinableKey_ = 0;
    {
        // The list's notices of the rows put back are not changes of their own.
        restoring_ = true;
        const struct Restoring {
            bool& flag;
            ~Restoring() { flag = false; }
        } restoring{restoring_};
        if (undoing)
            for (auto e = record.edits.rbegin(); e != record.edits.rend(); ++e)
                list_.restore(e->first, e->after, e->before);
        else
            for (const Edit& e : record.edits) list_.restore(e.first, e.before, e.after);
        select(undoing ? record.selectedBefore : record.selectedAfter);
    }
    const std::function<void()>& also = undoing ? record.undoAlso : record.redoAlso;
    if (also) also();
    to.push_back(std::move(record));
    return true;
}

void ClickListHistory::clear() {
    done_.clear();
    undone_.clear();
    bytes_ = 0;
    joinableKey_ = 0;
}

}  // namespace pressark::clicklist
