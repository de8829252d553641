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

// `*.yml` directly in `folder`.
QStringList activeFolderSet(const QString& folder);
// `*.yml` in `folder` and all its subfolders, depth first. A symlinked folder is followed once.
QStringList folderTree(const QString& folder);
// Files named exactly "package.yml" in `folder` and its subfolders.
QStringList packageDefinitionFiles(const QString& folder);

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
