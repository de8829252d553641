/*
 * Builds both help texts from the registered commands. The main help lists each command's
 * synopsis, summary and example, if any, in the order registeredCommands returns them, followed by
 * the global options. A command's own help puts its synopsis after the usage lead, then its
 * summary and example.
 */
#include "cli/CliHelp.h"

namespace mw::cli {

namespace {

const QString kOptions =
    QStringLiteral("Options:\n"
                   "  --crlf       end the lines of generated texts with CR LF, not \"\\n\"\n"
                   "  --help       show this help, or with a command its own\n"
                   "  --version    show the version\n");

} // namespace

QString mainHelpText() {
    // Each command takes two lines, or three with an example; an empty example is left out.
    QString text = QStringLiteral("usage: matchwright-cli [--crlf] COMMAND [ARGS]\n"
                                  "       matchwright-cli COMMAND --help\n\nCommands:\n");
    for (const CliCommand& command : registeredCommands()) {
        text += QStringLiteral("  ") + command.synopsis + QStringLiteral("\n");
        text += QStringLiteral("      ") + command.summary + QStringLiteral("\n");
        if (!command.example.isEmpty())
            text += QStringLiteral("      e.g. ") + command.example + QStringLiteral("\n");
    }
    return text + QStringLiteral("\n") + kOptions;
}

QString commandHelpText(const CliCommand& command) {
    // The lead is 32 characters long.
    const QString lead = QStringLiteral("usage: matchwright-cli [--crlf] ");
    // A long synopsis continues on lines indented for the command list, two columns in.
    QString synopsis = command.synopsis;
    // With the 32-character lead, each line break gains 30 spaces on top of the synopsis's own 8.
    // A continuation then starts at column 38, 6 columns past the command name, as it does in the
    // command list, where the name stands at column 2 and continuations at 8.
    synopsis.replace(QStringLiteral("\n"), QStringLiteral("\n") + QString(lead.size() - 2, u' '));
    QString text =
        lead + synopsis + QStringLiteral("\n\n") + command.summary + QStringLiteral("\n");
    if (!command.example.isEmpty())
        text += QStringLiteral("\nExample:\n  ") + command.example + QStringLiteral("\n");
    return text;
}

} // namespace mw::cli
