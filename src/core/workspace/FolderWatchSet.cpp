/*
 * Keeps one FolderWatch for each folder that holds one of a given list of files, and tags each
 * watch's events with its folder. The watches are kept in watches_, keyed by the cleaned absolute
 * folder path. watchFiles brings that set in line with a new file list, destroying watches that
 * are no longer wanted and starting the missing ones. Own-write acknowledgements are routed to a
 * watch by the parent of the written path.
 */
#include "core/workspace/FolderWatchSet.h"

#include <QDir>
#include <QFileInfo>
#include <set>

namespace mw::workspace {

FolderWatchSet::FolderWatchSet(Notify notify, FolderWatch::Error error)
    : notify_(std::move(notify)), error_(std::move(error)) {}

FolderWatchSet::~FolderWatchSet() = default;

void FolderWatchSet::watchFiles(const QStringList& files, const QString& except) {
    std::set<QString> wanted;
    // Files in the `except` folder get no watch, since that folder is compared after the same
    // cleaning.
    const QString skipped = QDir::cleanPath(except);
    for (const QString& file : files) {
        if (file.isEmpty())
            continue;
        const QString folder = QDir::cleanPath(QFileInfo(file).absolutePath());
        if (folder != skipped)
            wanted.insert(folder);
    }
    // Erasing an entry destroys its watch, which stops it watching.
    std::erase_if(watches_, [&wanted](const auto& entry) { return !wanted.contains(entry.first); });
    for (const QString& folder : wanted) {
        // Existing watches are kept as they are, so their snapshots and creation times survive the
        // call.
        if (watches_.contains(folder))
            continue;
        auto watch = std::make_unique<FolderWatch>(
            [this, folder](WatchAction action, const QString& name) {
                notify_(folder, action, name);
            },
            error_);
        watch->start(folder);
        watches_.emplace(folder, std::move(watch));
    }
}

QStringList FolderWatchSet::folders() const {
    QStringList result;
    for (const auto& entry : watches_)
        result.append(entry.first);
    return result;
}

void FolderWatchSet::acknowledgeOwnWrite(const QString& path) {
    const auto found = watches_.find(QDir::cleanPath(QFileInfo(path).absolutePath()));
    if (found != watches_.end())
        found->second->acknowledgeOwnWrite(path);
}

void FolderWatchSet::rescan() {
    // A notification may change the open files, and with them this set: walk a copy of the keys.
    for (const QString& folder : folders())
        if (const auto found = watches_.find(folder); found != watches_.end())
            found->second->rescan();
}

QDateTime FolderWatchSet::createdAt(const QString& folder, const QString& name) const {
    // The lookup uses `folder` exactly as given, so it must be the cleaned absolute form used as
    // the key.
    const auto found = watches_.find(folder);
    return found == watches_.end() ? QDateTime() : found->second->createdAt(name);
}

} // namespace mw::workspace
