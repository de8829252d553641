/*
 * Runs the "stats" subcommand. It reads --scope and --packages, requires exactly one folder, and
 * resolves the packages folder only for the packages scope. It then prints the text from
 * computeStats followed by the error report. The exit code is whatever printErrorReport returns
 * for the collected errors.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/analysis/Statistics.h"

#include <QDir>

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("stats");

// Maps a --scope word to a scope. Any other word, including a different case such as "Tree", gives
// nullopt and so a usage error.
std::optional<analysis::StatsScope> parseScope(const QString& value) {
    if (value == QStringLiteral("active"))
        return analysis::StatsScope::ActiveFolder;
    if (value == QStringLiteral("tree"))
        return analysis::StatsScope::ActiveFolderTree;
    if (value == QStringLiteral("imports"))
        return analysis::StatsScope::ImportedFiles;
    if (value == QStringLiteral("packages"))
        return analysis::StatsScope::PackagesFolder;
    return std::nullopt;
}

int runStats(const QStringList& args, const CliOptions& options) {
    analysis::StatsScope scope = analysis::StatsScope::ActiveFolder;
    std::optional<QString> packages;
    QStringList folders;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QStringLiteral("--scope")) {
            // A --scope at the end of the arguments has no value and gets the same message as a
            // bad word.
            const auto parsed = hasValue ? parseScope(args[++i]) : std::nullopt;
            if (!parsed)
                return usageError(kName,
                                  QStringLiteral("--scope takes active, tree, imports or "
                                                 "packages"),
                                  options);
            scope = *parsed;
        } else if (arg == QStringLiteral("--packages")) {
            if (!hasValue)
                return usageError(kName, QStringLiteral("--packages takes a folder"), options);
            packages = args[++i];
        } else if (arg.startsWith(u'-')) {
            return usageError(kName, QStringLiteral("unknown option ") + arg, options);
        } else {
            folders.append(arg);
        }
    }
    // Both zero folders and two or more are usage errors, e.g. "stats a b".
    if (folders.size() != 1)
        return usageError(kName, QStringLiteral("name one folder"), options);
    const auto folder = folderArgument(kName, folders.front(), options);
    if (!folder)
        return kExitUsage;
    // --packages is accepted with any scope but read only for the packages scope; otherwise
    // packagesFolder stays empty.
    QString packagesFolder;
    if (scope == analysis::StatsScope::PackagesFolder) {
        // Espanso keeps installed packages in the "packages" folder of its match folder.
        const auto resolved = folderArgument(
            kName, packages.value_or(*folder + QDir::separator() + QStringLiteral("packages")),
            options);
        if (!resolved)
            return kExitUsage;
        packagesFolder = *resolved;
    }
    const analysis::StatsResult result = analysis::computeStats(scope, *folder, packagesFolder);
    printOut(result.text + QStringLiteral("\r\n"), options);
    return printErrorReport(result.errors, options);
}

const bool registered = registerCommand(
    {kName, QStringLiteral("stats [--scope active|tree|imports|packages] [--packages DIR] FOLDER"),
     QStringLiteral("count match files, triggers by kind, forms and scripts (packages folder: "
                    "FOLDER/packages unless --packages names one)"),
     runStats, QStringLiteral("matchwright-cli stats --scope tree ~/.config/espanso/match")});

} // namespace

} // namespace mw::cli
