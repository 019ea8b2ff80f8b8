#pragma once
// Failures that leave a command: shown in a box titled with the application's title, after
// which the program goes on.

#include <exception>
#include <string>

#include "core/platform/Platform.h"

namespace pressark {

class FailureReport {
  public:
    // title: the application's, which the boxes carry.
    FailureReport(platform::Dialogs& dialogs, std::string title)
        : dialogs_(dialogs), title_(std::move(title)) {}

    // The report adds a full stop unless the message already ends in punctuation that sorts
    // at or before it.
    void show(const std::string& message) {
        std::string text = message;
        if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
        dialogs_.failureReport(title_, text);
    }

    // Runs a command; a failure that leaves it is shown and the program goes on. Returns
    // false when the command failed.
    template <class F>
    bool guarded(F&& command) {
        try {
            command();
            return true;
        } catch (const std::exception& e) {
            show(e.what());
            return false;
        }
    }

  private:
    platform::Dialogs& dialogs_;
    std::string title_;
};

}  // namespace pressark
