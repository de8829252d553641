/*
 * Registers "info", which builds a report on one match file. It prints the report (exit 0), or a
 * parser error entry and status (exit 1), or an unavailable message (exit 2).
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/analysis/FileReport.h"

#include <QDir>
#include <QFileInfo>

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("info");

int runInfo(const QStringList& args, const CliOptions& options) {
    QStringList files;
    for (const QString& arg : args) {
        // Any argument starting with "-", even "-" alone, is refused.
        if (arg.startsWith(u'-'))
            return usageError(kName, QStringLiteral("unknown option ") + arg, options);
        files.append(arg);
    }
    if (files.size() != 1)
        return usageError(kName, QStringLiteral("name one file"), options);
    // The report is made from the absolute path with native separators.
    const QString path = QDir::toNativeSeparators(QFileInfo(files.front()).absoluteFilePath());
    const analysis::FileReport report = analysis::makeFileReport(path);
    // Unavailable breaks out to the shared message below, as does any outcome value not listed
    // here, so both end in exit 2.
    switch (report.outcome) {
    case analysis::FileReport::Outcome::Reported:
        printOut(report.text, options);
        return kExitOk;
    case analysis::FileReport::Outcome::ParserError:
        printErr(report.errorEntry + QStringLiteral("\r\n") + report.statusText +
                     QStringLiteral("\r\n"),
                 options);
        return kExitFindings;
    case analysis::FileReport::Outcome::Unavailable:
        break;
    }
    // The message joins the report's text with the path as typed, not the absolute one, and adds
    // ": reason" only when the reason is non-empty.
    printErr(report.text + QStringLiteral(": ") + files.front() +
                 (report.reason.isEmpty() ? QString() : QStringLiteral(": ") + report.reason) +
                 QStringLiteral("\r\n"),
             options);
    return kExitUsage;
}

const bool registered = registerCommand(
    {kName, QStringLiteral("info FILE"),
     QStringLiteral("describe one match file: dates, size, lines, matches by kind, forms and "
                    "scripts"),
     runInfo, QStringLiteral("matchwright-cli info ~/.config/espanso/match/base.yml")});

} // namespace

} // namespace mw::cli
