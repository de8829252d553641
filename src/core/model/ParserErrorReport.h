#pragma once

#include <QString>
#include <QStringList>

namespace mw::model {

// The first line of a parser error entry; which one depends on what the reader was doing.
enum class ErrorHeading {
    LoadingFile,      // "YAML parser error on loading file:"
    PackageNotLoaded, // "Package not loaded due to YAML parser error in:"
    CheckingImports,  // "YAML parser error on checking for imports in file:"
};

// The reader a report belongs to; it chooses the report's status line.
enum class ReportReader {
    MatchList,        // the match list
    MatchFiles,       // statistics, active folder browser, YAML check, duplicate check
    ImportedFiles,    // imported matches browser, imports menu
    PackageMatchList, // package match list
    PackagesBrowser,  // packages browser
    CurrentFile,      // file information
};

// The parser error entries of one run, in the order the files were read. Entries and the report
// text use CR LF between lines.
class ParserErrorReport {
public:
    explicit ParserErrorReport(ReportReader reader = ReportReader::MatchFiles) : reader_(reader) {}

    // Records a file that failed to load with the load failure's message.
    void add(const QString& filePath, const QString& message,
             ErrorHeading heading = ErrorHeading::LoadingFile);
    // Records a folder whose files could not be listed: "Folder could not be read:", its path,
    // the system's message and "---". It counts apart from the files that failed to load.
    void addUnreadableFolder(const QString& folder, const QString& message);
    // Appends the entries of another report of the same run (keeps their order).
    void append(const ParserErrorReport& other);

    bool isEmpty() const { return entries_.isEmpty(); }
    // Files that failed to load.
    int count() const { return static_cast<int>(entries_.size()) - folderCount(); }
    // Folders that could not be listed, and their paths.
    int folderCount() const { return static_cast<int>(unreadableFolders_.size()); }
    const QStringList& unreadableFolders() const { return unreadableFolders_; }
    // Every entry, files and folders, in the order they were recorded.
    const QStringList& entries() const { return entries_; }
    // Every entry followed by a line break.
    QString text() const;
    // The error window's status line for this report's reader and number of entries; unreadable
    // folders add "1 folder could not be read" or "N folders could not be read".
    QString statusLine() const;
    ReportReader reader() const { return reader_; }

private:
    ReportReader reader_;
    QStringList entries_;
    QStringList unreadableFolders_;
};

QString errorHeadingText(ErrorHeading heading);
// The entry block for one file: heading, path, the message line, the message and "---".
QString parserErrorEntry(ErrorHeading heading, const QString& filePath, const QString& message);
// The entry block for a folder that could not be listed.
QString unreadableFolderEntry(const QString& folder, const QString& message);
// The file information dialog's form: the file name alone and no closing "---".
QString currentFileErrorEntry(const QString& fileName, const QString& message);
QString reportStatusLine(ReportReader reader, int entryCount);

} // namespace mw::model
