#pragma once

#include <QStringList>
#include <QtConcurrent/QtConcurrentMap>
#include <functional>
#include <vector>

namespace mw::model {

// Runs `work` on every path on all cores and returns the results in the order of `paths`, so
// reports built from them stay deterministic. `work` must be safe to call from any thread.
template <typename Result>
std::vector<Result> mapFilesInOrder(const QStringList& paths,
                                    const std::function<Result(const QString&)>& work) {
    std::vector<QString> inputs(paths.begin(), paths.end());
    return QtConcurrent::blockingMapped<std::vector<Result>>(inputs, work);
}

} // namespace mw::model
