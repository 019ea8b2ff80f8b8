#include "app/RemoteCommands.h"

#include <QCoreApplication>
#include <optional>

#include "core/commandline/CommandLine.h"

namespace pressark::app {

namespace {

// A command line: its word and what follows it after one blank.
struct CommandLine {
    std::string word;
    std::string argument;
    explicit CommandLine(const std::string& line) {
        const std::size_t blank = line.find(' ');
        word = line.substr(0, blank);
        if (blank != std::string::npos) argument = line.substr(blank + 1);
    }
};

}  // namespace

std::string RemoteCommands::check(const std::string& line) const {
    const CommandLine parts(line);
    const std::optional<Command> command = commandline::commandOf(parts.word);
    // Only a raise carries something: its activation token.
    if (!command || (!parts.argument.empty() && *command != Command::RestoreWindow))
        return "it does not know the command \"" + line + "\"";
    if (!program_ && *command != Command::RestoreWindow && *command != Command::StopPlayback)
        return "it is still starting; try again in a moment";
    return {};
}

void RemoteCommands::raise(Pressark& program, const std::string& token) {
    // Qt's Wayland plugin asks the compositor for the front with the token it finds in
    // XDG_ACTIVATION_TOKEN, and takes it out of the environment; elsewhere it is not read.
    if (!token.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
    program.run(Command::RestoreWindow);
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

void RemoteCommands::run(const std::string& line) {
    const CommandLine parts(line);
    const std::optional<Command> command = commandline::commandOf(parts.word);
    if (!command) return;
    if (!program_) {
        if (*command == Command::RestoreWindow) {
            raiseWhenShown_ = true;
            tokenWhenShown_ = parts.argument;
        }
        return;
    }
    Pressark& program = *program_;
    if (*command == Command::StopPlayback) return program.run(*command);
    QMetaObject::invokeMethod(
        qApp,
        [&program, command, token = parts.argument] {
            if (*command == Command::RestoreWindow) return raise(program, token);
            program.run(*command);
        },
        Qt::QueuedConnection);
}

void RemoteCommands::windowShown(Pressark& program) {
    program_ = &program;
    if (raiseWhenShown_) raise(program, tokenWhenShown_);
}

}  // namespace pressark::app
