/*
 * Registers the `backup` command. It reads its options, checks the source folder and the `--out`
 * destination with folderArgument, and hands both to espanso::writeBackup together with the
 * recursion flag and two current-time values. On success it prints the archive path
 * espanso::writeBackup returns. A failed write is reported on standard error with exit code
 * kExitFindings; option and folder errors give kExitUsage.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/espanso/Backup.h"

#include <QDateTime>

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("backup");

int runBackup(const QStringList& args, const CliOptions& options) {
    bool recursive = false;
    QString out;
    QStringList folders;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QStringLiteral("--recursive")) {
            recursive = true;
        } else if (arg == QStringLiteral("--out")) {
            if (i + 1 >= args.size())
                return usageError(kName, QStringLiteral("--out takes a folder"), options);
            // The next argument is consumed as the value even if it starts with '-'. A later
            // `--out` replaces an earlier one.
            out = args[++i];
        } else if (arg.startsWith(u'-')) {
            return usageError(kName, QStringLiteral("unknown option ") + arg, options);
        } else {
            // Every word that does not start with '-' is collected as a folder; more or fewer than
            // one is refused below.
            folders.append(arg);
        }
    }
    if (folders.size() != 1 || out.isEmpty())
        return usageError(kName, QStringLiteral("name one folder and --out DIR"), options);
    const auto folder = folderArgument(kName, folders.front(), options);
    // The destination is checked only when the source passed, so a bad source prints just one
    // message.
    const auto destination = folder ? folderArgument(kName, out, options) : std::nullopt;
    if (!folder || !destination)
        return kExitUsage;

    const QDateTime now = QDateTime::currentDateTime();
    const auto archive =
        espanso::writeBackup({*folder, *destination, recursive, now, QDateTime::currentDateTime()});
    if (!archive) {
        printErr(kName + QStringLiteral(": ") + archive.error() + u'\n', options);
        return kExitFindings;
    }
    printOut(*archive + u'\n', options);
    return kExitOk;
}

// The command is registered during static initialization of this file; the bool only gives the
// call a place to run.
const bool registered = registerCommand(
    {kName, QStringLiteral("backup FOLDER --out DIR [--recursive]"),
     QStringLiteral("write the folder's match files (and its subfolders' with --recursive) into "
                    "a time-stamped zip archive in DIR and print its path (exit 1: the archive "
                    "could not be written)"),
     runBackup,
     QStringLiteral("matchwright-cli backup --recursive ~/.config/espanso/match --out ~/backups")});

} // namespace

} // namespace mw::cli
