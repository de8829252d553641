/*
 * Registers "dups", which runs the duplicate-trigger check on one folder. The report goes to
 * standard output, then any parser errors and the status line go to standard error.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/analysis/DuplicateCheck.h"

#include <utility>

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("dups");

int runDups(const QStringList& args, const CliOptions& options) {
    QStringList folders;
    for (const QString& arg : args) {
        // Any argument beginning with "-", even "-" alone, is refused, so a folder named like that
        // has to be written with a path before it, such as "./-x".
        if (arg.startsWith(u'-'))
            return usageError(kName, QStringLiteral("unknown option ") + arg, options);
        folders.append(arg);
    }
    if (folders.size() != 1)
        return usageError(kName, QStringLiteral("name one folder"), options);
    const auto folder = folderArgument(kName, folders.front(), options);
    // An unusable folder ends the command with exit 2, and nothing more is printed here.
    if (!folder)
        return kExitUsage;
    analysis::DuplicateCheckResult result = analysis::runDuplicateCheck(*folder);
    // Moving the report in lets printOutUtf8 convert its line ends in place rather than copying a
    // report that can be large.
    printOutUtf8(std::move(result.reportUtf8), options);
    // The exit code is whatever printErrorReport returns for the parser errors.
    const int exitCode = printErrorReport(result.errors, options);
    // An empty status text prints nothing.
    if (!result.statusText().isEmpty())
        printErr(result.statusText() + QStringLiteral("\r\n"), options);
    return exitCode;
}

const bool registered = registerCommand(
    {kName, QStringLiteral("dups FOLDER"),
     QStringLiteral("report trigger texts defined more than once in the folder's match files"),
     runDups, QStringLiteral("matchwright-cli dups ~/.config/espanso/match")});

} // namespace

} // namespace mw::cli
