/*
 * Lists match files for the readers and gathers the paths their imports name. All listings share
 * one depth-first walk. It sorts each folder's entries, takes a subfolder's files at the
 * subfolder's place, and skips folders already seen, judged by their identity on disk. The list*
 * functions differ only in recursion and name test, and the plain-list variants drop the
 * unreadable folders. gatherImportedFileList reads the flat active folder set, loads each file and
 * collects its imports in first-seen order.
 */
#include "core/model/FileSets.h"

#include "core/model/MatchFile.h"
#include "core/yaml/YamlLoader.h"

#include "core/platform/FolderListing.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace mw::model {

namespace {

// The order a Windows folder listing gives: letter case ignored, ties by the exact name.
void sortByName(std::vector<platform::FolderEntry>& entries) {
    // Sorts by case-insensitive order, then by exact order for ties, so the order is total. For
    // example, "b.yml", "a.yml", "A.yml" become "A.yml", "a.yml", "b.yml", since 'A' sorts below
    // 'a'.
    std::sort(entries.begin(), entries.end(),
              [](const platform::FolderEntry& a, const platform::FolderEntry& b) {
                  const int folded = QString::compare(a.name, b.name, Qt::CaseInsensitive);
                  return folded != 0 ? folded < 0 : a.name < b.name;
              });
}

// Depth-first walk with an explicit stack, so a deep folder tree cannot exhaust the call stack.
// Folders are told apart by their identity on disk, never by resolving their paths, so a link
// cycle ends and a deep tree costs one look per folder.
template <typename Accept> FileSet walk(const QString& folder, bool recursive, Accept accept) {
    FileSet result;
    struct Level {
        QDir dir;
        std::vector<platform::FolderEntry> entries;
        std::size_t next = 0;
    };
    std::vector<Level> stack;
    std::unordered_set<platform::FileIdentity> visited;
    // On a listing failure, the folder is recorded with its native path and nothing is pushed, so
    // its subtree is skipped. If the top folder fails, the result has no files and one unreadable
    // entry.
    const auto open = [&](const QString& path) {
        auto entries = platform::listFolder(path);
        if (!entries) {
            result.unreadable.append({QDir::toNativeSeparators(path), entries.error()});
            return;
        }
        sortByName(*entries);
        stack.push_back({QDir(path), std::move(*entries), 0});
    };
    // Marks the top folder visited first, when its identity can be read, so a link back to it is
    // not walked again.
    if (const auto root = platform::fileIdentity(folder))
        visited.insert(*root);
    open(folder);
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.entries.size()) {
            stack.pop_back();
            continue;
        }
        const platform::FolderEntry& entry = level.entries[level.next++];
        const QString path = level.dir.filePath(entry.name);
        // When not recursive, folders are skipped outright. insert().second is true only for an
        // identity not seen before, which is what ends a link cycle.
        if (entry.isFolder) {
            if (recursive && visited.insert(entry.identity).second)
                open(path); // may grow the stack: `level` is not used after this
        } else if (accept(entry.name)) {
            result.files.append(QDir::toNativeSeparators(path));
        }
    }
    return result;
}

} // namespace

bool isMatchFileName(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".yml"), Qt::CaseInsensitive);
}

FileSet listActiveFolderSet(const QString& folder) {
    return walk(folder, false, isMatchFileName);
}

FileSet listFolderTree(const QString& folder) {
    return walk(folder, true, isMatchFileName);
}

FileSet listPackageDefinitionFiles(const QString& folder) {
    return walk(folder, true,
                [](const QString& name) { return name == QStringLiteral("package.yml"); });
}

QStringList activeFolderSet(const QString& folder) {
    return listActiveFolderSet(folder).files;
}

QStringList folderTree(const QString& folder) {
    return listFolderTree(folder).files;
}

QStringList packageDefinitionFiles(const QString& folder) {
    return listPackageDefinitionFiles(folder).files;
}

void reportUnreadableFolders(const FileSet& set, ParserErrorReport& report) {
    for (const UnreadableFolder& folder : set.unreadable)
        report.addUnreadableFolder(folder.path, folder.message);
}

// absoluteFilePath keeps an absolute import and joins a relative one to the folder; cleanPath then
// drops . and .. segments. For example, "/m" with "./sub/../x.yml" gives "/m/x.yml".
QString resolveImportPath(const QString& activeFolder, const QString& importPath) {
    return QDir::cleanPath(QDir(activeFolder).absoluteFilePath(importPath));
}

ImportedFileList gatherImportedFileList(const QString& activeFolder, ErrorHeading heading) {
    ImportedFileList list;
    const FileSet folderSet = listActiveFolderSet(activeFolder);
    list.folderFiles = folderSet.files;
    reportUnreadableFolders(folderSet, list.errors);
    QSet<QString> seen;
    for (const QString& file : std::as_const(list.folderFiles)) {
        auto document = yaml::loadYamlFile(file);
        if (!document) {
            list.errors.add(file, document.error().message, heading);
            continue;
        }
        const yaml::YamlNode imports = importsOf(*document);
        for (int i = 0; i < imports.count(); ++i) {
            QString path = imports.element(i).text();
            // Two backslashes in a row become one, before any other step.
            path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            if (path.startsWith(u'.'))
                path = QDir::toNativeSeparators(resolveImportPath(activeFolder, path));
            // Repeats are dropped by exact text after the steps above, across all files. "./x.yml"
            // is made absolute but "x.yml" stays as written, so both are kept.
            if (path.isEmpty() || seen.contains(path))
                continue;
            seen.insert(path);
            list.gathered.append(path);
        }
    }
    return list;
}

} // namespace mw::model
