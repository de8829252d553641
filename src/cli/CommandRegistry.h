#pragma once

#include "cli/CliText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mw::cli {

// One subcommand of matchwright-cli. Each command's source file registers itself with a
// namespace-scope `const bool registered = registerCommand({...});`, so adding a command never
// touches main.cpp.
struct CliCommand {
    QString name;
    QString synopsis; // one or more lines for --help, e.g. "check [--recursive] FOLDER"
    QString summary;  // what it does, one line
    std::function<int(const QStringList& args, const CliOptions& options)> run;
    QString example = {}; // one typical command line, as a user would type it
};

bool registerCommand(CliCommand command);
// Every registered command, in name order.
std::vector<CliCommand> registeredCommands();
const CliCommand* findCommand(const QString& name);

} // namespace mw::cli
