#pragma once

#include "core/workspace/FolderWatch.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace mw::workspace {

// One FolderWatch for every folder that holds an open file outside the active folder, so a
// change another program makes to any open file is noticed wherever the file lives. The set
// follows the open files (watchFiles); each notification names the folder it comes from.
class FolderWatchSet {
public:
    using Notify = std::function<void(const QString& folder, WatchAction, const QString& name)>;

    FolderWatchSet(Notify notify, FolderWatch::Error error);
    ~FolderWatchSet();
    FolderWatchSet(const FolderWatchSet&) = delete;
    FolderWatchSet& operator=(const FolderWatchSet&) = delete;

    // Watches the folders of `files` other than `except` (the active folder, watched on its
    // own); watches of folders no longer needed stop.
    void watchFiles(const QStringList& files, const QString& except);
    QStringList folders() const;
    void acknowledgeOwnWrite(const QString& path);
    void rescan();
    QDateTime createdAt(const QString& folder, const QString& name) const;

private:
    Notify notify_;
    FolderWatch::Error error_;
    std::map<QString, std::unique_ptr<FolderWatch>> watches_;
};

} // namespace mw::workspace
