#pragma once

#include "cli/CliText.h"

#include <QStringList>

namespace mw::cli {

// Every subcommand takes its own arguments (without the subcommand's name) and returns the
// process exit code.
int runCheck(const QStringList& args, const CliOptions& options);
int runEscapeConversion(const QString& name, const QStringList& args, const CliOptions& options);

} // namespace mw::cli
