#pragma once

#include "cli/CliText.h"
#include "core/model/ParserErrorReport.h"

#include <QString>
#include <optional>

namespace mw::cli {

// The folder named on the command line, absolute and without a trailing separator (the form the
// program shows folders in); nullopt, after a message on standard error, when it is no folder or
// cannot be listed.
std::optional<QString> folderArgument(const QString& command, const QString& argument,
                                      const CliOptions& options);

// Prints a parser error report and its status line on standard error; returns kExitFindings
// when there was anything to print, else kExitOk.
int printErrorReport(const model::ParserErrorReport& report, const CliOptions& options);

// Prints a usage error for `command` and returns kExitUsage.
int usageError(const QString& command, const QString& message, const CliOptions& options);

} // namespace mw::cli
