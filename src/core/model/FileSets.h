#pragma once

#include "core/model/ParserErrorReport.h"

#include <QString>
#include <QStringList>

// The sets of match files the readers walk. Folders are listed in name order, letter case
// ignored (the order a Windows folder listing gives, and the same on every file system), with
// a subfolder's files placed where the subfolder's entry comes; no reader re-sorts them.
namespace mw::model {

// True for a file name ending in ".yml", letter case ignored.
bool isMatchFileName(const QString& fileName);

// A folder whose entries could not be listed, with the system's message: its files are missing
// from the set, and the readers say so.
struct UnreadableFolder {
    QString path;
    QString message;
};

// The files of a set and the folders that could not be listed (the first may be the top folder
// itself). Every file is listed whatever its name's bytes (see text::fileNameFromBytes) and
// whatever it is: what is not a regular file is refused by the reader, with a message.
struct FileSet {
    QStringList files;
    QList<UnreadableFolder> unreadable;
};

// `*.yml` directly in `folder`.
FileSet listActiveFolderSet(const QString& folder);
// `*.yml` in `folder` and all its subfolders, depth first. A folder reached a second time
// (through a link) is not walked again, so a link cycle ends; the walk is linear in the number of
// folders, however deep they nest.
FileSet listFolderTree(const QString& folder);
// Files named exactly "package.yml" in `folder` and its subfolders.
FileSet listPackageDefinitionFiles(const QString& folder);

// The files alone, for callers that have no report to tell of unreadable folders in.
QStringList activeFolderSet(const QString& folder);
QStringList folderTree(const QString& folder);
QStringList packageDefinitionFiles(const QString& folder);

// Records every unreadable folder of `set` in `report`.
void reportUnreadableFolders(const FileSet& set, ParserErrorReport& report);

struct ImportedFileList {
    QStringList folderFiles; // the active folder set
    QStringList gathered;    // the paths its `imports` name, in gathering order
    ParserErrorReport errors{ReportReader::ImportedFiles};
    // The folder files followed by the gathered paths.
    QStringList files() const { return folderFiles + gathered; }
};

// Reads the `imports` of every file of the active folder set (one level, in order): doubled
// backslashes become single, a path starting with "." is made absolute against the folder,
// empty paths and exact repeats are dropped. Files that fail to load get an entry with
// `heading` in the report and are skipped.
ImportedFileList gatherImportedFileList(const QString& activeFolder,
                                        ErrorHeading heading = ErrorHeading::LoadingFile);

// Where a gathered import path is read from: relative paths are taken against the active folder.
QString resolveImportPath(const QString& activeFolder, const QString& importPath);

} // namespace mw::model
