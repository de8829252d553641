/*
 * Registers the "completion" subcommand, which builds one completion model from every registered
 * command and prints it as a bash, zsh or fish completion script.
 */
#include "cli/CommandRegistry.h"
#include "cli/ShellCompletion.h"

namespace mw::cli {

namespace {

int runCompletion(const QStringList& args, const CliOptions& options) {
    // The model comes from registeredCommands(), so it covers every command registered during
    // static initialisation, in name order.
    const auto model = completionModel(registeredCommands());
    if (args.size() == 1 && args[0] == QStringLiteral("bash"))
        return printOut(bashCompletion(model), options), kExitOk;
    if (args.size() == 1 && args[0] == QStringLiteral("zsh"))
        return printOut(zshCompletion(model), options), kExitOk;
    if (args.size() == 1 && args[0] == QStringLiteral("fish"))
        return printOut(fishCompletion(model), options), kExitOk;
    // No argument, more than one, or any other shell name ends here with exit code 2.
    printErr(QStringLiteral("usage: matchwright-cli completion bash|zsh|fish\n"), options);
    return kExitUsage;
}

const bool registered = registerCommand(
    {QStringLiteral("completion"), QStringLiteral("completion bash|zsh|fish"),
     QStringLiteral("print the shell completion script for matchwright-cli"), runCompletion,
     QStringLiteral("matchwright-cli completion bash > "
                    "~/.local/share/bash-completion/completions/matchwright-cli")});

} // namespace

} // namespace mw::cli
