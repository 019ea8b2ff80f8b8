#pragma once
// The program without a window (pressark --play) at a console: the run's progress, when a
// person watches standard error, and dialogs that print their messages there. The front end
// gives the writing, which each system does its own way.

#include <functional>
#include <optional>
#include <string>

#include "core/platform/Platform.h"
#include "core/view/View.h"

namespace pressark::commandline {

// Writes text, as it is, to standard error.
using Write = std::function<void(const std::string& text)>;

class ConsoleRunDisplay : public view::RunDisplay {
  public:
    // terminal: standard error is a terminal; a log or a pipe gets no progress, since it
    // would be carriage returns only.
    ConsoleRunDisplay(Write write, bool terminal) : write_(std::move(write)), terminal_(terminal) {}

    void setProgressText(const std::string& text) override;
    // Nothing on screen to hold back, minimise or bring back.
    bool holdRepaints(bool) override { return false; }
    void minimizeForRun() override {}
    void showAfterStop() override {}

    // Ends the progress line, if one was shown.
    void finish();

  private:
    Write write_;
    bool terminal_;
    bool progressShown_ = false;
};

// Messages on standard error, one line each; no file dialogs.
class ConsoleDialogs : public platform::Dialogs {
  public:
    explicit ConsoleDialogs(Write write) : write_(std::move(write)) {}

    void messageBox(const std::string& text, platform::BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseFileToOpen(const platform::FileChoice&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFileToSave(const platform::FileChoice&) override {
        return std::nullopt;
    }

  private:
    Write write_;
};

}  // namespace pressark::commandline
