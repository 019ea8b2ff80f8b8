#include "app/RemoteCommands.h"

#include <QCoreApplication>
#include <optional>

#include "core/commandline/CommandLine.h"

namespace pressark::app {

std::string RemoteCommands::check(const std::string& word) const {
    const std::optional<Command> command = commandline::commandOf(word);
    if (!command) return "it does not know the command \"" + word + "\"";
    if (!program_ && *command != Command::RestoreWindow && *command != Command::StopPlayback)
        return "it is still starting; try again in a moment";
    return {};
}

void RemoteCommands::run(const std::string& word) {
    const std::optional<Command> command = commandline::commandOf(word);
    if (!command) return;
    if (!program_) {
        raiseWhenShown_ = raiseWhenShown_ || *command == Command::RestoreWindow;
        return;
    }
    Pressark& program = *program_;
    if (*command == Command::StopPlayback) return program.run(*command);
    QMetaObject::invokeMethod(
        qApp, [&program, command] { program.run(*command); }, Qt::QueuedConnection);
}

void RemoteCommands::windowShown(Pressark& program) {
    program_ = &program;
    if (raiseWhenShown_) program.run(Command::RestoreWindow);
}

}  // namespace pressark::app
