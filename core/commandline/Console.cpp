#include "core/commandline/Console.h"

#include "core/commandline/Exit.h"

namespace pressark::commandline {

void ConsoleRunDisplay::setProgressText(const std::string& text) {
    if (!terminal_) return;
    // No line end here: the carriage return lets the next text overwrite this one.
    write_("\r" + text);
    progressShown_ = true;
}

void ConsoleRunDisplay::finish() {
    if (progressShown_) write_("\n");
    progressShown_ = false;
}

void ConsoleDialogs::messageBox(const std::string& text, platform::BoxKind kind) {
    write_(errorLine((kind == platform::BoxKind::Warning ? "warning: " : "") + text));
}

void ConsoleDialogs::failureReport(const std::string&, const std::string& text) {
    write_(errorLine(text));
}

}  // namespace pressark::commandline
