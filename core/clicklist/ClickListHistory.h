#pragma once
// Undo and redo of the click list: every change of its entries, whoever makes it (the editing
// commands, a load, a capture), as the list reports it. The changes made while one Step lives
// are one step of the history; a change made outside any is a step of its own. The numbers
// are not kept: they follow the positions.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/clicklist/ClickList.h"

namespace pressark::clicklist {

class ClickListHistory : private ClickListEditLog {
  public:
    // At most maxSteps steps are kept, and the oldest go first once the rows they keep take
    // more than maxBytes: a step that alone takes more (a load of millions of entries) is not
    // kept, and nothing before it can be undone.
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
    explicit ClickListHistory(ClickList& list, std::size_t maxSteps = kMaxSteps,
                              std::size_t maxBytes = kMaxBytes);
    ~ClickListHistory() override;
    ClickListHistory(const ClickListHistory&) = delete;
    ClickListHistory& operator=(const ClickListHistory&) = delete;

    // The changes made while it lives are one step; the selection before and after it come
    // back with it. Steps opened inside it belong to it. A step given a join key joins the
    // step before it when that step had the same key and is the last thing done (a capture's
    // presses, one step each, make one step of the whole capture).
    class Step {
      public:
        explicit Step(ClickListHistory& history, std::uint64_t joinKey = 0);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        // What else the step changes beside the rows (a load's repeat count and run settings):
        // undo and redo call these after putting the rows back.
        void alsoRestores(std::function<void()> undo, std::function<void()> redo);

      private:
        ClickListHistory& history_;
    };
    // A key no step has had yet.
    std::uint64_t newJoinKey() { return ++lastJoinKey_; }

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // Puts the list back as it was before the last step, or after the step last undone, and
    // selects the row selected then; false when there is none, or while a step is open (a
    // load's box that takes messages), and nothing changes.
    bool undo();
    bool redo();
    // Forgets every step.
    void clear();

    std::size_t undoSteps() const { return done_.size(); }
    std::size_t redoSteps() const { return undone_.size(); }

  private:
    struct Edit {
        int first = 0;
        std::vector<RowContent> before, after;
    };
    struct Record {
        std::vector<Edit> edits;
        int selectedBefore = -1, selectedAfter = -1;
        std::uint64_t joinKey = 0;
        std::function<void()> undoAlso, redoAlso;
        std::size_t bytes = 0;
    };

    void rowsReplaced(int first, std::vector<RowContent> before,
                      std::vector<RowContent> after) override;
    void open(std::uint64_t joinKey);
    void close();
    void keepWithinBounds();
    bool putBack(std::deque<Record>& from, std::deque<Record>& to, bool undoing);
    void select(int row);
    static std::size_t bytesOf(const std::vector<RowContent>& rows);

    ClickList& list_;
    const std::size_t maxSteps_, maxBytes_;
    std::deque<Record> done_;
    std::deque<Record> undone_;
    std::size_t bytes_ = 0;  // of done_ and undone_
    // The step being made, while a Step lives; joined: it is done_.back() again.
    Record current_;
    int depth_ = 0;
    bool joined_ = false;
    bool restoring_ = false;
    std::uint64_t lastJoinKey_ = 0;
    std::uint64_t joinableKey_ = 0;  // of done_.back() while it is the last thing done
};

}  // namespace pressark::clicklist
