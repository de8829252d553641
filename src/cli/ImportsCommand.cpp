/*
 * Registers "imports", which gathers the import links of a folder's match files and prints them
 * one per line. Any parser errors go to standard error and decide the exit code.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/espanso/ImportLinks.h"

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("imports");

int runImports(const QStringList& args, const CliOptions& options) {
    // Exactly one argument is needed, and it may not begin with "-".
    if (args.size() != 1 || args.front().startsWith(u'-'))
        return usageError(kName, QStringLiteral("name one folder"), options);
    const auto folder = folderArgument(kName, args.front(), options);
    if (!folder)
        return kExitUsage;
    const espanso::ImportLinks links = espanso::gatherImportLinks(*folder);
    // When no link is found, a single line of the no-links text is printed instead, so the output
    // is never empty.
    const QStringList lines =
        links.links.isEmpty() ? QStringList{espanso::noLinksFoundText()} : links.links;
    // The lines are joined with CR LF and given a final CR LF; printOut then applies the crlf
    // option.
    printOut(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), options);
    // The links are printed before the errors are reported.
    return printErrorReport(links.errors, options);
}

const bool registered = registerCommand(
    {kName, QStringLiteral("imports FOLDER"),
     QStringLiteral("the files the folder's match files import, sorted, one per line (exit 1: "
                    "parser errors, reported on standard error)"),
     runImports, QStringLiteral("matchwright-cli imports ~/.config/espanso/match")});

} // namespace

} // namespace mw::cli
