/*
 * Turns parser failures and unreadable folders into plain-text report entries and a one-line
 * summary. Free functions build each entry from a heading, the file name as text::displayFileName
 * shows it, and the message. ParserErrorReport keeps the entries in order, records failed folders
 * separately and joins everything with CRLF. The summary wording depends on the reader the report
 * was made for and on the two counts.
 */
#include "core/model/ParserErrorReport.h"

#include "core/text/FileNames.h"

namespace mw::model {

namespace {
// Lines end with CR LF on every platform, so the report text is the same wherever it is built.
const QString kCrLf = QStringLiteral("\r\n");
}

QString errorHeadingText(ErrorHeading heading) {
    switch (heading) {
    case ErrorHeading::PackageNotLoaded:
        return QStringLiteral("Package not loaded due to YAML parser error in:");
    case ErrorHeading::CheckingImports:
        return QStringLiteral("YAML parser error on checking for imports in file:");
    case ErrorHeading::LoadingFile:
        // LoadingFile falls through to the return after the switch, which also serves any value
        // outside the listed ones.
        break;
    }
    return QStringLiteral("YAML parser error on loading file:");
}

QString parserErrorEntry(ErrorHeading heading, const QString& filePath, const QString& message) {
    // Five lines ending in the "---" separator, with no trailing line break; text() adds one after
    // each entry.
    return errorHeadingText(heading) + kCrLf + text::displayFileName(filePath) + kCrLf +
           QStringLiteral("Error message with line and column number:") + kCrLf + message + kCrLf +
           QStringLiteral("---");
}

QString unreadableFolderEntry(const QString& folder, const QString& message) {
    return QStringLiteral("Folder could not be read:") + kCrLf + text::displayFileName(folder) +
           kCrLf + message + kCrLf + QStringLiteral("---");
}

QString currentFileErrorEntry(const QString& fileName, const QString& message) {
    // Same heading as a loading failure but no "---" line, and the heading is always the loading
    // one.
    return errorHeadingText(ErrorHeading::LoadingFile) + kCrLf + text::displayFileName(fileName) +
           kCrLf + QStringLiteral("Error message with line and column number:") + kCrLf + message;
}

QString reportStatusLine(ReportReader reader, int entryCount) {
    // A count of 0 takes the plural form: MatchFiles with 0 gives "YAML parser errors encountered
    // in 0 match files". CurrentFile ignores the count.
    const bool one = entryCount == 1;
    const QString n = QString::number(entryCount);
    switch (reader) {
    case ReportReader::MatchList:
        return one ? QStringLiteral("YAML parser error on loading file")
                   : QStringLiteral("YAML parser errors encountered on loading ") + n +
                         QStringLiteral(" files");
    case ReportReader::MatchFiles:
        return one ? QStringLiteral("YAML parser error encountered in match file")
                   : QStringLiteral("YAML parser errors encountered in ") + n +
                         QStringLiteral(" match files");
    case ReportReader::ImportedFiles:
        return one ? QStringLiteral("YAML parser error encountered in imported file")
                   : QStringLiteral("YAML parser errors encountered in ") + n +
                         QStringLiteral(" imported files");
    case ReportReader::PackageMatchList:
        return one ? QStringLiteral("YAML parser error encountered in package file")
                   : QStringLiteral("YAML parser errors encountered in ") + n +
                         QStringLiteral(" package files");
    case ReportReader::PackagesBrowser:
        return one ? QStringLiteral("YAML parser error encountered in a package file")
                   : QStringLiteral("YAML parser errors encountered in ") + n +
                         QStringLiteral(" package files");
    case ReportReader::CurrentFile:
        return QStringLiteral("YAML parser error encountered in current file");
    }
    return {};
}

void ParserErrorReport::add(const QString& filePath, const QString& message, ErrorHeading heading) {
    entries_.append(parserErrorEntry(heading, filePath, message));
}

void ParserErrorReport::addUnreadableFolder(const QString& folder, const QString& message) {
    entries_.append(unreadableFolderEntry(folder, message));
    unreadableFolders_.append(folder);
}

void ParserErrorReport::append(const ParserErrorReport& other) {
    entries_ += other.entries_;
    unreadableFolders_ += other.unreadableFolders_;
}

QString ParserErrorReport::text() const {
    QString result;
    for (const QString& entry : entries_)
        result += entry + kCrLf;
    return result;
}

QString ParserErrorReport::statusLine() const {
    QStringList parts;
    // The reader's line is written when there are entries or when no folder failed, so an empty
    // report still says something; with count() zero and folders failed, only the folder part
    // appears. Count 2 with one folder under MatchFiles gives "YAML parser errors encountered in 2
    // match files; 1 folder could not be read".
    if (count() > 0 || folderCount() == 0)
        parts.append(reportStatusLine(reader_, count()));
    if (folderCount() == 1)
        parts.append(QStringLiteral("1 folder could not be read"));
    else if (folderCount() > 1)
        parts.append(QStringLiteral("%1 folders could not be read").arg(folderCount()));
    return parts.join(QStringLiteral("; "));
}

} // namespace mw::model
