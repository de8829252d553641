/*
 * Registers the `browse` command. It builds an analysis::BrowserTree in one of three ways: the
 * active folder (with subfolders given `--subfolders`), the folder's imported files (`--imports`),
 * or a packages folder (`--packages DIR`). Files skipped for their size are reported on standard
 * error. The tree text and its status line go to standard output, and the tree's parser errors go
 * to standard error; those errors decide the exit code.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/analysis/MatchesBrowser.h"

#include <QDir>
#include <QFileInfo>

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("browse");

int runBrowse(const QStringList& args, const CliOptions& options) {
    bool subfolders = false;
    bool imports = false;
    QString packages;
    bool packagesGiven = false;
    QStringList folders;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QStringLiteral("--subfolders")) {
            subfolders = true;
        } else if (arg == QStringLiteral("--imports")) {
            imports = true;
        } else if (arg == QStringLiteral("--packages")) {
            if (i + 1 >= args.size())
                return usageError(kName, QStringLiteral("--packages takes a folder"), options);
            // A repeated `--packages` replaces the earlier folder; `packagesGiven` records that
            // the option appeared at all.
            packages = args[++i];
            packagesGiven = true;
        } else if (arg.startsWith(u'-')) {
            return usageError(kName, QStringLiteral("unknown option ") + arg, options);
        } else {
            folders.append(arg);
        }
    }
    // Each bool counts as 0 or 1, so a sum above 1 means two modes were given, e.g. `--imports
    // --subfolders`.
    if (int(subfolders) + int(imports) + int(packagesGiven) > 1)
        return usageError(
            kName, QStringLiteral("choose one of --subfolders, --imports, --packages"), options);
    if (folders.size() != 1)
        return usageError(kName, QStringLiteral("name one folder"), options);
    // FOLDER is checked even with `--packages`, where the tree comes only from DIR, so it must
    // still name a listable folder.
    const auto folder = folderArgument(kName, folders.front(), options);
    if (!folder)
        return kExitUsage;

    analysis::BrowserTree tree;
    if (packagesGiven) {
        const auto packagesFolder = folderArgument(kName, packages, options);
        if (!packagesFolder)
            return kExitUsage;
        tree = analysis::browsePackages(*packagesFolder);
    } else if (imports) {
        tree = analysis::browseImportedMatches(*folder);
    } else {
        tree = analysis::browseActiveFolder(*folder, subfolders);
    }
    // Each skipped file gets its own title line, with the file appended, followed by the shared
    // explanation text.
    for (const QString& file : std::as_const(tree.skippedLargeFiles))
        printErr(analysis::largeFileMessageTitle() + QStringLiteral(": ") + file +
                     QStringLiteral("\r\n") + analysis::largeFileMessageText() +
                     QStringLiteral("\r\n"),
                 options);
    printOut(analysis::browserTreeText(tree) + QStringLiteral("\r\n") + tree.statusText +
                 QStringLiteral("\r\n"),
             options);
    // Gives kExitOk when the tree has no parser errors; otherwise it prints them and gives
    // kExitFindings.
    return printErrorReport(tree.errors, options);
}

const bool registered = registerCommand(
    {kName, QStringLiteral("browse [--subfolders | --imports | --packages DIR] FOLDER"),
     QStringLiteral("show the triggers of a folder, its imported files or a packages folder as "
                    "a tree, with the browser's status line"),
     runBrowse, QStringLiteral("matchwright-cli browse --subfolders ~/.config/espanso/match")});

} // namespace

} // namespace mw::cli
