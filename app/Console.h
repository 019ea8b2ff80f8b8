#pragma once
// The program without a window (pressark --play): the run's progress on standard error when
// that is a terminal, and dialogs that print their messages there.

#include <optional>
#include <string>

#include "core/platform/Platform.h"
#include "core/view/View.h"

namespace pressark::app {

class ConsoleRunDisplay : public view::RunDisplay {
  public:
    void setProgressText(const std::string& text) override;
    // Nothing on screen to hold back, minimise or bring back.
    bool holdRepaints(bool) override { return false; }
    void minimizeForRun() override {}
    void showAfterStop() override {}

    // Ends the progress line, if one was shown.
    void finish();

  private:
    bool progressShown_ = false;
};

// Messages on standard error, one line each; no file dialogs.
class ConsoleDialogs : public platform::Dialogs {
  public:
    void messageBox(const std::string& text, platform::BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseFileToOpen(const platform::FileChoice&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFileToSave(const platform::FileChoice&) override {
        return std::nullopt;
    }
};

}  // namespace pressark::app
