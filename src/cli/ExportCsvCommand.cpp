/*
 * Registers "export-csv", which checks that a match file's matches can be exported, builds the CSV
 * text, writes it into the --out folder and prints the written file's path. The steps run in that
 * order, and the first one to fail stops the command with exit 1.
 */
#include "cli/CommandRegistry.h"

#include "core/convert/CsvExport.h"

#include <QDir>
#include <QFileInfo>

namespace mw::cli {

namespace {

int runExportCsv(const QStringList& args, const CliOptions& options) {
    QStringList files;
    QString folder;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // An "--out" with no value after it falls to the unknown-option error. A repeated --out
        // keeps the last folder, and a lone "-" counts as a file.
        if (arg == QStringLiteral("--out") && i + 1 < args.size())
            folder = args.at(++i);
        else if (arg.startsWith(u'-') && arg.size() > 1)
            return printErr(QStringLiteral("export-csv: unknown option %1\n").arg(arg), options),
                   kExitUsage;
        else
            files.append(arg);
    }
    // Exactly one file and a non-empty folder are needed, so "--out ''" counts as missing.
    if (files.size() != 1 || folder.isEmpty()) {
        printErr(QStringLiteral("usage: matchwright-cli export-csv FILE --out DIR\n"), options);
        return kExitUsage;
    }
    // The folder must already exist; it is never created here.
    if (!QFileInfo(folder).isDir()) {
        printErr(QStringLiteral("export-csv: not a folder: %1\n").arg(folder), options);
        return kExitUsage;
    }
    // All three core calls receive this same absolute path with native separators.
    const QString matchFile = QDir::toNativeSeparators(QFileInfo(files.front()).absoluteFilePath());

    // A non-empty result is a refusal with a title and text, printed as two lines.
    if (const auto refused = convert::checkMatchesSection(matchFile)) {
        printErr(refused->title + QStringLiteral("\r\n") + refused->text + QStringLiteral("\r\n"),
                 options);
        return kExitFindings;
    }
    const auto csvText = convert::buildCsvExport(matchFile);
    if (!csvText) {
        // A parser failure is printed as an error entry line for the file, followed by the status
        // line.
        printErr(convert::csvExportParserErrorEntry(matchFile, csvText.error().message) +
                     QStringLiteral("\r\n") + convert::csvExportParserErrorStatus() +
                     QStringLiteral("\r\n"),
                 options);
        return kExitFindings;
    }
    const auto written = convert::writeCsvExport(*csvText, matchFile, folder);
    if (!written) {
        printErr(QStringLiteral("export-csv: ") + written.error() + QStringLiteral("\n"), options);
        return kExitFindings;
    }
    // On success, written holds the path of the CSV file, which is printed on its own line.
    printOut(*written + QStringLiteral("\n"), options);
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("export-csv"), QStringLiteral("export-csv FILE --out DIR"),
     QStringLiteral("write the matches of a match file to DIR/<name>.csv (UTF-8 with byte order "
                    "mark, CR LF) and print its path"),
     runExportCsv, QStringLiteral("matchwright-cli export-csv base.yml --out ~/Documents")});

} // namespace

} // namespace mw::cli
