#include "core/model/FileSets.h"

#include "core/model/MatchFile.h"
#include "core/yaml/YamlLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace mw::model {

namespace {

QFileInfoList listInNameOrder(const QString& folder) {
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDir::Unsorted);
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int folded = QString::compare(a.fileName(), b.fileName(), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.fileName() < b.fileName();
    });
    return entries;
}

// Depth-first walk with an explicit stack, so a deep folder tree cannot exhaust the call stack;
// folders already visited (through a symlink) are skipped so a link cycle ends.
template <typename Accept> QStringList walk(const QString& folder, bool recursive, Accept accept) {
    QStringList result;
    struct Level {
        QFileInfoList entries;
        qsizetype next = 0;
    };
    std::vector<Level> stack;
    QSet<QString> visited{QFileInfo(folder).canonicalFilePath()};
    stack.push_back({listInNameOrder(folder), 0});
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.entries.size()) {
            stack.pop_back();
            continue;
        }
        const QFileInfo entry = level.entries[level.next++];
        if (entry.isDir()) {
            if (!recursive)
                continue;
            const QString canonical = entry.canonicalFilePath();
            if (canonical.isEmpty() || visited.contains(canonical))
                continue;
            visited.insert(canonical);
            stack.push_back({listInNameOrder(entry.filePath()), 0});
        } else if (accept(entry.fileName())) {
            result.append(QDir::toNativeSeparators(entry.filePath()));
        }
    }
    return result;
}

} // namespace

bool isMatchFileName(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".yml"), Qt::CaseInsensitive);
}

QStringList activeFolderSet(const QString& folder) {
    return walk(folder, false, isMatchFileName);
}

QStringList folderTree(const QString& folder) {
    return walk(folder, true, isMatchFileName);
}

QStringList packageDefinitionFiles(const QString& folder) {
    return walk(folder, true,
                [](const QString& name) { return name == QStringLiteral("package.yml"); });
}

QString resolveImportPath(const QString& activeFolder, const QString& importPath) {
    return QDir::cleanPath(QDir(activeFolder).absoluteFilePath(importPath));
}

ImportedFileList gatherImportedFileList(const QString& activeFolder, ErrorHeading heading) {
    ImportedFileList list;
    list.folderFiles = activeFolderSet(activeFolder);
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
            path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            if (path.startsWith(u'.'))
                path = QDir::toNativeSeparators(resolveImportPath(activeFolder, path));
            if (path.isEmpty() || seen.contains(path))
                continue;
            seen.insert(path);
            list.gathered.append(path);
        }
    }
    return list;
}

} // namespace mw::model
