#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace mw::workspace {

enum class WatchAction { Added, Removed, Modified, Renamed };

struct WatchEvent {
    WatchAction action;
    QString name; // the file name in the folder (the new name of a rename)
};

// What a folder scan remembers of one file.
struct FileStamp {
    qint64 size = -1;
    QDateTime modified;
    QDateTime created;  // carried over while the name stays, as a rename-over keeps it
    QByteArray ownHash; // the content this program wrote last, empty when none
};

using FolderSnapshot = QHash<QString, FileStamp>;

// The files directly in `folder` with their stamps; creation times of names already in
// `previous` are kept.
FolderSnapshot scanFolder(const QString& folder, const FolderSnapshot& previous = {});

// The changes from `before` to `after`: a name gone and a name new with the same size and
// modification time are one rename; a file whose content equals what this program wrote is
// not modified.
std::vector<WatchEvent> diffSnapshots(const FolderSnapshot& before, const FolderSnapshot& after,
                                      const QString& folder);

// Watches one folder (not its subfolders) for files added, removed, modified and renamed.
// Notifications come on the thread that owns the watch, through the event loop; each change is
// found by comparing the folder's listing with the one before, so a notification lost or merged
// by the system is caught by the next scan. Files replaced by renaming a new file over them are
// watched again.
class FolderWatch {
public:
    using Notify = std::function<void(WatchAction, const QString& name)>;
    using Error = std::function<void(int code, const QString& message)>;

    FolderWatch(Notify notify, Error error);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Stops, points the watch at `folder` and starts again.
    void start(const QString& folder);
    void stop();
    const QString& folder() const { return folder_; }
    bool running() const { return running_; }

    // Own writes: a paused watch reports nothing; resuming takes the folder as it is then.
    void pause();
    void resume();
    // The program has just written `path`: its new content is not a change made outside.
    void acknowledgeOwnWrite(const QString& path);
    // Compares the folder with the last scan now and reports what changed.
    void rescan();
    // When the file `name` came into the folder: its creation time, kept while the name stays
    // (a file replaced by a rename keeps the time of the file it replaced). Invalid when unknown.
    QDateTime createdAt(const QString& name) const;

private:
    void scheduleScan();
    void rewatchFiles();

    Notify notify_;
    Error error_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    std::unique_ptr<QTimer> timer_;
    QString folder_;
    FolderSnapshot snapshot_;
    bool running_ = false;
    int paused_ = 0;
};

} // namespace mw::workspace
