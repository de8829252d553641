#pragma once

#include "core/analysis/RunProgress.h"
#include "core/model/FileSets.h"
#include "core/model/ParallelLoad.h"
#include "core/yaml/YamlLoader.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <expected>
#include <functional>
#include <vector>

namespace mw::analysis {

// What one file of a folder-wide run gave: the reader's result, or the load failure's message.
// A file not read because the run was cancelled fails with an empty message.
template <typename Result> using FileRead = std::expected<Result, QString>;

// Loads every file on all cores and applies `read` to each document; results come back in the
// order of `files`. The documents are dropped as soon as `read` returns, so memory holds only
// the results.
template <typename Result>
std::vector<FileRead<Result>>
readFilesInOrder(const QStringList& files,
                 const std::function<Result(const yaml::YamlDocument&)>& read,
                 RunProgress* progress) {
    if (progress)
        progress->filesTotal.fetch_add(static_cast<int>(files.size()));
    const std::function<FileRead<Result>(const QString&)> work =
        [&read, progress](const QString& path) -> FileRead<Result> {
        if (progress && progress->cancelled())
            return std::unexpected(QString());
        auto document = yaml::loadYamlFile(path);
        if (progress)
            progress->filesDone.fetch_add(1, std::memory_order_relaxed);
        if (!document)
            return std::unexpected(document.error().message);
        return read(*document);
    };
    return model::mapFilesInOrder(files, work);
}

// Where gathered import paths are read from. Reports show a path as it was gathered; a relative
// one is read against the active folder, never against the process's working folder.
inline QStringList importReadPaths(const QString& activeFolder, const QStringList& gathered) {
    QStringList paths;
    paths.reserve(gathered.size());
    for (const QString& path : gathered)
        paths.append(QDir::toNativeSeparators(model::resolveImportPath(activeFolder, path)));
    return paths;
}

} // namespace mw::analysis
