/*
 * Notices changes to the files directly in one folder by listing the folder again and comparing
 * the listing with the one before. QFileSystemWatcher signals only start a short single-shot
 * timer. rescan then builds a new snapshot with scanFolder and turns the difference into events
 * with diffSnapshots. Own writes are kept out of the events in two ways: pause and resume bracket
 * them with a counter, and acknowledgeOwnWrite records a content hash that diffSnapshots compares
 * against. The snapshot also carries each name's first creation time for createdAt. start must
 * come before anything is reported, because rescan and scheduleScan do nothing until it succeeds.
 */
#include "core/workspace/FolderWatch.h"

#include "core/text/FileRead.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

namespace mw::workspace {

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray contentHash(const QString& path) {
    // A file that cannot be read hashes to an empty array, which never equals a stored ownHash, so
    // such a change is reported.
    const auto bytes = text::readFileBytes(path);
    if (!bytes)
        return {};
    return QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1);
}

bool sameStamp(const FileStamp& a, const FileStamp& b) {
    return a.size == b.size && a.modified == b.modified;
}

} // namespace

FolderSnapshot scanFolder(const QString& folder, const FolderSnapshot& previous) {
    FolderSnapshot snapshot;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        FileStamp stamp{entry.size(), entry.lastModified(), entry.birthTime(), {}};
        if (const auto old = previous.constFind(entry.fileName()); old != previous.cend()) {
            // An invalid earlier time is not carried over, so a time the file system gives later
            // still gets recorded.
            if (old->created.isValid())
                stamp.created = old->created;
            stamp.ownHash = old->ownHash;
        }
        snapshot.insert(entry.fileName(), stamp);
    }
    return snapshot;
}

std::vector<WatchEvent> diffSnapshots(const FolderSnapshot& before, const FolderSnapshot& after,
                                      const QString& folder) {
    std::vector<WatchEvent> events;
    QStringList gone;
    QStringList added;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            gone.append(it.key());
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto old = before.constFind(it.key());
        if (old == before.cend()) {
            added.append(it.key());
        } else if (!sameStamp(*old, *it)) {
            // Only when the stamp changed is the file read and hashed; if the content equals what
            // this program last wrote, no event is raised.
            if (!old->ownHash.isEmpty() &&
                contentHash(QDir(folder).filePath(it.key())) == old->ownHash)
                continue;
            events.push_back({WatchAction::Modified, it.key()});
        }
    }
    // Sorting both lists makes the pairing the same on every run. For example, if "a.yml" is gone
    // and "b.yml" and "c.yml" are new, and both new files match a's size and modification time,
    // "b.yml" becomes the rename.
    gone.sort();
    added.sort();
    for (const QString& name : gone) {
        const FileStamp& old = before[name];
        const auto partner = std::find_if(
            added.begin(), added.end(), [&](const QString& n) { return sameStamp(after[n], old); });
        if (partner != added.end()) {
            // Only the new name is reported; the old name is not carried in the event.
            events.push_back({WatchAction::Renamed, *partner});
            added.erase(partner);
        } else {
            events.push_back({WatchAction::Removed, name});
        }
    }
    // Events come in a fixed order: modifications, then renames and removals, then additions.
    for (const QString& name : added)
        events.push_back({WatchAction::Added, name});
    return events;
}

FolderWatch::FolderWatch(Notify notify, Error error)
    : notify_(std::move(notify)), error_(std::move(error)),
      watcher_(std::make_unique<QFileSystemWatcher>()), timer_(std::make_unique<QTimer>()) {
    // Several notifications of one save arrive together: one scan answers them all.
    timer_->setSingleShot(true);
    // 50 ms groups the bursts of notifications that one save produces into a single scan.
    timer_->setInterval(50);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { rescan(); });
    QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged,
                     [this](const QString&) { scheduleScan(); });
    QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged,
                     [this](const QString&) { scheduleScan(); });
}

FolderWatch::~FolderWatch() = default;

void FolderWatch::start(const QString& folder) {
    stop();
    // The folder is recorded even when it is missing, but running_ stays false, so nothing is
    // scanned or reported.
    folder_ = folder;
    // A folder that is not there yet has nothing to report.
    if (!QFileInfo(folder).isDir())
        return;
    if (!watcher_->addPath(folder)) {
        // The error callback gets code 1 here.
        if (error_)
            error_(1, u"The folder cannot be watched: "_s + QDir::toNativeSeparators(folder));
        return;
    }
    // The first scan has no previous snapshot, so every creation time comes from the file system.
    snapshot_ = scanFolder(folder_);
    rewatchFiles();
    running_ = true;
}

void FolderWatch::stop() {
    timer_->stop();
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    snapshot_.clear();
    running_ = false;
}

void FolderWatch::pause() {
    // A counter, so nested pause calls need the same number of resume calls.
    ++paused_;
}

void FolderWatch::resume() {
    if (paused_ > 0 && --paused_ == 0 && running_) {
        // The snapshot is replaced without diffing, so the changes made while paused are never
        // reported.
        snapshot_ = scanFolder(folder_, snapshot_);
        rewatchFiles();
    }
}

void FolderWatch::acknowledgeOwnWrite(const QString& path) {
    if (!running_)
        return;
    const QFileInfo info(path);
    // Only files directly in the watched folder are recorded.
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(folder_))
        return;
    // The hash stored here lets diffSnapshots skip the next stamp change when the content is still
    // what was written.
    FileStamp stamp{info.size(), info.lastModified(), info.birthTime(), contentHash(path)};
    if (const auto old = snapshot_.constFind(info.fileName());
        old != snapshot_.cend() && old->created.isValid())
        stamp.created = old->created;
    snapshot_.insert(info.fileName(), stamp);
    rewatchFiles();
}

void FolderWatch::scheduleScan() {
    // An already running timer is not restarted, so a burst of notifications is scanned 50 ms
    // after its first one.
    if (running_ && !timer_->isActive())
        timer_->start();
}

void FolderWatch::rescan() {
    if (!running_)
        return;
    const FolderSnapshot now = scanFolder(folder_, snapshot_);
    if (paused_ > 0) {
        // While paused, the snapshot follows the folder silently.
        snapshot_ = now;
        return;
    }
    const std::vector<WatchEvent> events = diffSnapshots(snapshot_, now, folder_);
    snapshot_ = now;
    rewatchFiles();
    // The folder we watch may be gone or replaced; watch it again when it is back.
    if (watcher_->directories().isEmpty() && QFileInfo(folder_).isDir())
        watcher_->addPath(folder_);
    for (const WatchEvent& event : events) {
        // Checked before each event, because a notify callback may stop or pause this watch.
        if (!running_ || paused_ > 0)
            break;
        if (notify_)
            notify_(event.action, event.name);
    }
}

QDateTime FolderWatch::createdAt(const QString& name) const {
    if (const auto it = snapshot_.constFind(name); it != snapshot_.cend())
        return it->created;
    // When a name is not in the snapshot, the file's birth time on disk is used, which may itself
    // be invalid.
    return QFileInfo(QDir(folder_).filePath(name)).birthTime();
}

void FolderWatch::rewatchFiles() {
    // A file replaced by a rename is dropped from the system's watch: add what is missing.
    const QStringList watchedList = watcher_->files();
    const QSet<QString> watched(watchedList.cbegin(), watchedList.cend());
    QStringList missing;
    for (auto it = snapshot_.cbegin(); it != snapshot_.cend(); ++it) {
        const QString path = QDir(folder_).filePath(it.key());
        // Paths are built the same way as the ones passed to addPaths, so the comparison with
        // files() matches.
        if (!watched.contains(path))
            missing.append(path);
    }
    if (!missing.isEmpty())
        watcher_->addPaths(missing);
}

} // namespace mw::workspace
