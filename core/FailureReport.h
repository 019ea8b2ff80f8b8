#pragma once
// Failures that leave a command: shown in a box titled with the application's title, after
// which the program goes on.

#include <exception>
#include <string>

#include "core/platform/Platform.h"

namespace pressark {

inline constexpr const char* kApplicationTitle = "Ombrix Pressark";

class FailureReport {
  public:
    explicit FailureReport(platform::Dialogs& dialogs) : dialogs_(dialogs) {}

    // The report adds a full stop unless the message already ends in punctuation that sorts
    // at or before it.
    void show(const std::string& message) {
        std::string text = message;
        if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
        dialogs_.failureReport(kApplicationTitle, text);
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
};

}  // namespace pressark
