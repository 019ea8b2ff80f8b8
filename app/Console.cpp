#include "app/Console.h"

#include <unistd.h>

#include <cstdio>

namespace pressark::app {

void ConsoleRunDisplay::setProgressText(const std::string& text) {
    // Only for a person watching: a log or a pipe gets no carriage returns.
    if (!::isatty(STDERR_FILENO)) return;
    std::fprintf(stderr, "\r%s", text.c_str());
    std::fflush(stderr);
    progressShown_ = true;
}

void ConsoleRunDisplay::finish() {
    if (progressShown_) std::fputc('\n', stderr);
    progressShown_ = false;
}

void ConsoleDialogs::messageBox(const std::string& text, platform::BoxKind kind) {
    std::fprintf(stderr, "pressark: %s%s\n", kind == platform::BoxKind::Warning ? "warning: " : "",
                 text.c_str());
}

void ConsoleDialogs::failureReport(const std::string&, const std::string& text) {
    std::fprintf(stderr, "pressark: %s\n", text.c_str());
}

}  // namespace pressark::app
