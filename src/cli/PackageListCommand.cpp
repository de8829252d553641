/*
 * Implements package-list. It takes exactly one packages folder, runs makePackageMatchList, and
 * prints either the listing or a fixed title and message. The exit code comes from the parser
 * errors collected along the way.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/espanso/PackageMatchList.h"

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("package-list");

int runPackageList(const QStringList& args, const CliOptions& options) {
    // The command has no options, so any argument starting with '-' is a usage error.
    if (args.size() != 1 || args.front().startsWith(u'-'))
        return usageError(kName, QStringLiteral("name one packages folder"), options);
    const auto folder = folderArgument(kName, args.front(), options);
    if (!folder)
        return kExitUsage;
    const espanso::PackageListResult result = espanso::makePackageMatchList(*folder);
    // Every outcome other than Listed prints the same title and text, since neither call takes the
    // outcome.
    if (result.outcome == espanso::PackageListOutcome::Listed)
        printOut(result.text + QStringLiteral("\r\n"), options);
    else
        printOut(espanso::packageListMessageTitle() + QStringLiteral("\r\n") +
                     espanso::packageListMessageText() + QStringLiteral("\r\n"),
                 options);
    return printErrorReport(result.errors, options);
}

const bool registered = registerCommand(
    {kName, QStringLiteral("package-list PKGFOLDER"),
     QStringLiteral("list the matches of every package.yml under a packages folder, by package "
                    "(exit 1: parser errors, reported on standard error)"),
     runPackageList,
     QStringLiteral("matchwright-cli package-list ~/.config/espanso/match/packages")});

} // namespace

} // namespace mw::cli
