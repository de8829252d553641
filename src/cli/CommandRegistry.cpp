#include "cli/CommandRegistry.h"

#include <algorithm>

namespace mw::cli {

namespace {
// A function-local list, so registration from other files' static initialisers finds it built.
std::vector<CliCommand>& commands() {
    static std::vector<CliCommand> list;
    return list;
}
} // namespace

bool registerCommand(CliCommand command) {
    commands().push_back(std::move(command));
    return true;
}

std::vector<CliCommand> registeredCommands() {
    std::vector<CliCommand> sorted = commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    return sorted;
}

const CliCommand* findCommand(const QString& name) {
    for (const CliCommand& command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

} // namespace mw::cli
