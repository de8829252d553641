/*
 * Builds the Stats page text for one scope. computeStats lists the scope's files and reads them in
 * list order with countMatches, reporting progress and stopping when cancelled. It sums the counts
 * of each loaded file and reports each file that fails. statsHeader supplies the opening lines of
 * the text. For imported files the paths read come from importReadPaths, and they are paired by
 * index with the gathered names that are reported and counted.
 */
#include "core/analysis/Statistics.h"

#include "core/analysis/FolderRead.h"
#include "core/model/FileSets.h"
#include "core/text/Trim.h"

#include <QDir>

namespace mw::analysis {

QString statsHeader(StatsScope scope, const QString& activeFolder, const QString& packagesFolder) {
    switch (scope) {
    case StatsScope::ActiveFolder:
        return QStringLiteral("Stats for active folder:\r\n") + activeFolder;
    case StatsScope::ActiveFolderTree:
        return QStringLiteral("Stats for active folder and subfolders of:\r\n") + activeFolder +
               QStringLiteral("\r\nPackages subfolder has been excluded");
    case StatsScope::ImportedFiles:
        return QStringLiteral("Stats for imported files:");
    case StatsScope::PackagesFolder:
        return QStringLiteral("Stats for packages folder:\r\n") + packagesFolder;
    }
    return {};
}

StatsResult computeStats(StatsScope scope, const QString& activeFolder,
                         const QString& packagesFolder, RunProgress* progress) {
    StatsResult result;
    QStringList files;
    QStringList readPaths;
    switch (scope) {
    case StatsScope::ActiveFolder: {
        const model::FileSet set = model::listActiveFolderSet(activeFolder);
        model::reportUnreadableFolders(set, result.errors);
        files = set.files;
        break;
    }
    case StatsScope::ActiveFolderTree: {
        // A path is dropped when it holds a folder named packages between two native separators.
        // For example, ".../packages/x.yml" is dropped, but ".../packaged/x.yml" is kept.
        const QString excluded = QDir::separator() + QStringLiteral("packages") + QDir::separator();
        const model::FileSet set = model::listFolderTree(activeFolder);
        model::reportUnreadableFolders(set, result.errors);
        for (const QString& file : set.files)
            if (!file.contains(excluded))
                files.append(file);
        break;
    }
    case StatsScope::ImportedFiles: {
        const model::ImportedFileList imported = model::gatherImportedFileList(activeFolder);
        result.errors.append(imported.errors);
        files = imported.gathered;
        readPaths = importReadPaths(activeFolder, imported.gathered);
        break;
    }
    case StatsScope::PackagesFolder:
        // With no packages folder the list stays empty, and the text prints a file count of 0.
        if (!packagesFolder.isEmpty()) {
            const model::FileSet set = model::listFolderTree(packagesFolder);
            model::reportUnreadableFolders(set, result.errors);
            files = set.files;
        }
        break;
    }

    const std::function<MatchCounts(const yaml::YamlDocument&)> read = countMatches;
    // Every scope except imported files reads the listed paths themselves.
    if (scope != StatsScope::ImportedFiles)
        readPaths = files;
    const auto counted = readFilesInOrder(readPaths, read, progress);
    // A cancelled run returns with empty text and zero counts, carrying only the folder errors
    // gathered before reading.
    if (progress && progress->cancelled()) {
        result.cancelled = true;
        return result;
    }
    int loaded = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto& file = counted[static_cast<std::size_t>(i)];
        // A failing file is reported under its listed name and adds nothing to the counts.
        if (!file) {
            result.errors.add(files[i], file.error());
            continue;
        }
        ++loaded;
        result.counts += *file;
    }
    // ActiveFolder prints every listed file, while other scopes print only the files that loaded.
    // For example, 10 files with 2 failures print 10 for ActiveFolder and 8 otherwise.
    result.fileCount = scope == StatsScope::ActiveFolder ? static_cast<int>(files.size()) : loaded;

    const MatchCounts& c = result.counts;
    const QString text = statsHeader(scope, activeFolder, packagesFolder) +
                         QStringLiteral("\r\nYML file count: %1").arg(result.fileCount) +
                         QStringLiteral("\r\nStandard trigger count: %1").arg(c.standard) +
                         QStringLiteral("\r\nMulti trigger count: %1").arg(c.multi) +
                         QStringLiteral("\r\nRegex trigger count: %1").arg(c.regex) +
                         QStringLiteral("\r\nTotal trigger count: %1").arg(c.totalTriggers()) +
                         QStringLiteral("\r\nForm count: %1").arg(c.forms) +
                         QStringLiteral("\r\nScript count: %1").arg(c.scripts);
    // The text is trimmed before it is stored in the Stats box text.
    result.text = text::trimText(text);
    return result;
}

} // namespace mw::analysis
