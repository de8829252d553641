/*
 * Shared helpers for the analysis commands: checking a folder argument, printing a parser error
 * report and printing a usage error. Each helper writes its message on standard error through
 * printErr and returns either the folder or an exit code for the command to return.
 */
#include "cli/AnalysisCliSupport.h"

#include "core/platform/FolderListing.h"

#include <QDir>
#include <QFileInfo>

namespace mw::cli {

std::optional<QString> folderArgument(const QString& command, const QString& argument,
                                      const CliOptions& options) {
    const QFileInfo info(argument);
    if (argument.isEmpty() || !info.isDir()) {
        printErr(QStringLiteral("%1: not a folder: %2\n").arg(command, argument), options);
        return std::nullopt;
    }
    // For example, "match/./" given in /home/u becomes "/home/u/match". cleanPath drops the
    // trailing separator and the "." step, and on Windows the separators then become backslashes.
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
    // A folder that cannot be listed would read as one without match files.
    if (const auto listed = platform::listFolder(folder); !listed) {
        printErr(
            QStringLiteral("%1: cannot read folder %2: %3\n").arg(command, folder, listed.error()),
            options);
        return std::nullopt;
    }
    return folder;
}

int printErrorReport(const model::ParserErrorReport& report, const CliOptions& options) {
    if (report.isEmpty())
        return kExitOk;
    // The report's text is followed by its status line and CR LF. printErr turns each CR LF into
    // "\n" unless `--crlf` was given.
    printErr(report.text() + report.statusLine() + QStringLiteral("\r\n"), options);
    return kExitFindings;
}

int usageError(const QString& command, const QString& message, const CliOptions& options) {
    printErr(command + QStringLiteral(": ") + message + u'\n', options);
    return kExitUsage;
}

} // namespace mw::cli
