/*
 * Registers the `check` command. It runs the YAML check over one folder, and over its subfolders
 * with `--recursive` or `-r`, then prints the result on standard output: the folder's clean text
 * when nothing was found, otherwise the report and its status line. It returns kExitOk when clean,
 * kExitFindings when there are findings, and kExitUsage for options and unreadable folders.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/analysis/YamlCheck.h"

#include <QDir>
#include <QFileInfo>

namespace mw::cli {

namespace {

int runCheck(const QStringList& args, const CliOptions& options) {
    bool recursive = false;
    QStringList folders;
    for (const QString& arg : args) {
        if (arg == QStringLiteral("--recursive") || arg == QStringLiteral("-r"))
            recursive = true;
        else if (arg.startsWith(u'-'))
            return printErr(QStringLiteral("check: unknown option %1\n").arg(arg), options),
                   kExitUsage;
        else
            folders.append(arg);
    }
    if (folders.size() != 1) {
        printErr(QStringLiteral("usage: matchwright-cli check [--recursive] FOLDER\n"), options);
        return kExitUsage;
    }
    // Folders are reported without a trailing separator, as everywhere in the program.
    const auto checked = folderArgument(QStringLiteral("check"), folders.front(), options);
    if (!checked)
        return kExitUsage;
    const QString& folder = *checked;
    const analysis::YamlCheckResult result = analysis::runYamlCheck(folder, recursive);
    if (result.report.isEmpty()) {
        printOut(analysis::yamlCheckCleanText(folder) + QStringLiteral("\r\n"), options);
        return kExitOk;
    }
    // Unlike printErrorReport, the report is the command's result here, so it goes to standard
    // output.
    printOut(result.report.text() + result.report.statusLine() + QStringLiteral("\r\n"), options);
    return kExitFindings;
}

const bool registered = registerCommand(
    {QStringLiteral("check"), QStringLiteral("check [--recursive] FOLDER"),
     QStringLiteral("report match files the YAML parser rejects, with line and column "
                    "(exit 0: none, 1: some, 2: usage or I/O error)"),
     runCheck, QStringLiteral("matchwright-cli check --recursive ~/.config/espanso/match")});

} // namespace

} // namespace mw::cli
