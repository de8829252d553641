#pragma once

#include <QFileInfo>
#include <QStringList>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace mw::model {

// Runs `work` on every path on all cores and returns the results in the order of `paths`, so
// reports built from them stay deterministic. `work` must be safe to call from any thread.
// Each result is made in its own place and moved out once, never copied: results can be large
// (a file's entries for a list), and the map-reduce form copies every one of them.
template <typename Result>
std::vector<Result> mapFilesInOrder(const QStringList& paths,
                                    const std::function<Result(const QString&)>& work) {
    std::vector<qsizetype> indices(static_cast<std::size_t>(paths.size()));
    std::iota(indices.begin(), indices.end(), qsizetype{0});
    // Largest files first, so that no core is left with a big file while the other idles.
    std::vector<qint64> sizes(indices.size());
    for (const qsizetype index : indices)
        sizes[static_cast<std::size_t>(index)] = QFileInfo(paths[index]).size();
    std::stable_sort(indices.begin(), indices.end(), [&sizes](qsizetype a, qsizetype b) {
        return sizes[static_cast<std::size_t>(a)] > sizes[static_cast<std::size_t>(b)];
    });
    std::vector<std::optional<Result>> made(indices.size());
    QtConcurrent::blockingMap(indices, [&paths, &work, &made](qsizetype& index) {
        made[static_cast<std::size_t>(index)].emplace(work(paths[index]));
    });
    std::vector<Result> results;
    results.reserve(made.size());
    for (std::optional<Result>& one : made)
        results.push_back(std::move(*one));
    return results;
}

} // namespace mw::model
