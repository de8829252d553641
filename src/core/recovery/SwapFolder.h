#pragma once

#include "core/platform/FileLock.h"
#include "core/recovery/SwapRecord.h"

#include <QDateTime>
#include <QString>
#include <expected>
#include <memory>
#include <vector>

namespace mw::recovery {

// The per-user folder of swap copies: <state folder>/matchwright/swap.
QString defaultSwapFolder();

// A swap folder holds, for each running (or ended) program session, a lock file
// "<session>.lock" that the session keeps locked while it runs, and one swap file per document
// with unsaved changes, "<session>-<document>.swap". A swap file whose session lock is not held
// belongs to no running instance: its program ended without a clean exit.

// One swap file found in the folder.
struct SwapEntry {
    QString swapPath;
    QString session;
    QDateTime fileTime; // the swap file's modification time
    qint64 fileSize = 0;
    bool inUse = false; // a running session holds it
    std::expected<SwapRecord, QString> record = std::unexpected(QString());

    bool readable() const { return record.has_value(); }
    // The copy's time: when it was taken, or the file's time when it cannot be read.
    QDateTime time() const;
};

// Reads the swap file at `path` (a regular file of the running user's only).
std::expected<SwapRecord, QString> readSwapFile(const QString& path);

// Every swap file in `folder`, session by session (oldest first) in the order the documents
// were made, each marked whether a running session holds
// it. A missing folder has none. Nothing is locked or changed.
std::vector<SwapEntry> listSwaps(const QString& folder);

// The swap files that no running instance owns. Their sessions stay locked by this object
// until it is released or destroyed, so a start at the same time cannot offer them as well.
class OrphanedSwaps {
public:
    static OrphanedSwaps claim(const QString& folder);

    OrphanedSwaps() = default;
    OrphanedSwaps(OrphanedSwaps&&) = default;
    OrphanedSwaps& operator=(OrphanedSwaps&&) = default;
    ~OrphanedSwaps();

    const std::vector<SwapEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    // Deletes every claimed swap file, unreadable ones included. The first failure is returned;
    // the other files are still tried.
    std::expected<void, QString> discardAll();
    // Unlocks the sessions; a session left without swap files loses its lock file too.
    void release();

private:
    QString folder_;
    std::vector<SwapEntry> entries_;
    std::vector<std::unique_ptr<platform::FileLock>> locks_;
};

// This program's own session in a swap folder: the folder made private, a fresh session name
// and its lock held until the session ends. Destroying it without end() leaves its swap files
// (as a crash would), for the next start to offer.
class SwapSession {
public:
    // Fails with the reason when the folder cannot be made private or the lock not be taken.
    static std::expected<std::unique_ptr<SwapSession>, QString> start(const QString& folder);
    ~SwapSession();

    const QString& folder() const { return folder_; }
    const QString& id() const { return id_; }
    // The swap file of document number `document` of this session.
    QString pathFor(quint64 document) const;
    // Moves another session's swap file to `document`'s name, so a recovered document keeps
    // its copy until it is saved or closed.
    std::expected<void, QString> adopt(const QString& swapPath, quint64 document);
    // A clean exit: the lock file goes (the swap files must be gone already).
    void end();

private:
    SwapSession(QString folder, QString id, std::unique_ptr<platform::FileLock> lock);

    QString folder_;
    QString id_;
    std::unique_ptr<platform::FileLock> lock_;
};

} // namespace mw::recovery
