/*
 * Runs the YAML check over a folder. It lists the folder's own match files, or its whole tree, and
 * loads each one through mapFilesInOrder. Files that fail to load are added to the report with the
 * parser's message, in list order. The two text functions word the outcome for the check dialog.
 */
#include "core/analysis/YamlCheck.h"

#include "core/model/FileSets.h"
#include "core/model/ParallelLoad.h"
#include "core/yaml/YamlLoader.h"

#include <optional>

namespace mw::analysis {

YamlCheckResult runYamlCheck(const QString& folder, bool recursive) {
    YamlCheckResult result;
    result.folder = folder;
    const model::FileSet set =
        recursive ? model::listFolderTree(folder) : model::listActiveFolderSet(folder);
    const QStringList& files = set.files;
    model::reportUnreadableFolders(set, result.report);
    // fileCount counts every listed file, including the ones that fail.
    result.fileCount = static_cast<int>(files.size());
    // Each worker keeps only the failure message; documents are dropped as soon as they load.
    const std::function<std::optional<QString>(const QString&)> check =
        [](const QString& path) -> std::optional<QString> {
        auto document = yaml::loadYamlFile(path);
        if (document)
            return std::nullopt;
        return document.error().message;
    };
    // Results come back in the order of files, so failures[i] belongs to files[i].
    const auto failures = model::mapFilesInOrder(files, check);
    for (qsizetype i = 0; i < files.size(); ++i)
        if (failures[static_cast<std::size_t>(i)])
            result.report.add(files[i], *failures[static_cast<std::size_t>(i)]);
    return result;
}

QString yamlCheckCleanText(const QString& folder) {
    return QStringLiteral("No YAML parser errors in match files in:\r\n") + folder;
}

QString yamlCheckStatus(int errorCount) {
    if (errorCount == 0)
        return QStringLiteral("No errors found");
    if (errorCount == 1)
        return QStringLiteral("Parser error in one match file");
    return QStringLiteral("Parser error in %1 match files").arg(errorCount);
}

} // namespace mw::analysis
