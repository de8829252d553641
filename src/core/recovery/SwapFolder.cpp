#include "core/recovery/SwapFolder.h"

#include "core/platform/PrivateFolder.h"
#include "core/platform/SpecialFolders.h"
#include "core/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace mw::recovery {

namespace {

const QRegularExpression& swapName() {
    static const QRegularExpression pattern(u"^([0-9a-f]{16})-([0-9]{1,19})\\.swap$"_s);
    return pattern;
}

const QRegularExpression& lockName() {
    static const QRegularExpression pattern(u"^([0-9a-f]{16})\\.lock$"_s);
    return pattern;
}

QString lockPath(const QString& folder, const QString& session) {
    return folder + u'/' + session + u".lock"_s;
}

// Refuses what another user could have put there or what points elsewhere: only a regular file
// of the running user is read as a swap copy.
std::expected<void, QString> checkOwnFile(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::unexpected(u"cannot be read"_s);
    if (!S_ISREG(info.st_mode))
        return std::unexpected(u"not a regular file"_s);
    if (info.st_uid != ::geteuid())
        return std::unexpected(u"belongs to another user"_s);
#else
    if (!QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        return std::unexpected(u"not a regular file"_s);
#endif
    return {};
}

struct FolderScan {
    QMap<QString, std::vector<QFileInfo>> swapsBySession;
    QStringList lockedSessions; // sessions with a lock file
};

FolderScan scan(const QString& folder) {
    FolderScan found;
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        if (const auto match = swapName().match(file.fileName()); match.hasMatch())
            found.swapsBySession[match.captured(1)].push_back(file);
        else if (const auto lock = lockName().match(file.fileName()); lock.hasMatch())
            found.lockedSessions.append(lock.captured(1));
    }
    return found;
}

SwapEntry entryFor(const QFileInfo& file, const QString& session, bool inUse) {
    SwapEntry entry;
    entry.swapPath = file.absoluteFilePath();
    entry.session = session;
    entry.fileTime = file.lastModified();
    entry.fileSize = file.size();
    entry.inUse = inUse;
    entry.record = readSwapFile(entry.swapPath);
    return entry;
}

// Session by session, oldest first, and within a session in the order its documents were made.
void sortBySession(std::vector<SwapEntry>& entries) {
    QMap<QString, QDateTime> oldest;
    for (const SwapEntry& entry : entries)
        if (!oldest.contains(entry.session) || entry.time() < oldest[entry.session])
            oldest[entry.session] = entry.time();
    auto number = [](const SwapEntry& entry) {
        return swapName().match(QFileInfo(entry.swapPath).fileName()).captured(2).toULongLong();
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const SwapEntry& a, const SwapEntry& b) {
        return std::tuple(oldest[a.session], a.session, number(a)) <
               std::tuple(oldest[b.session], b.session, number(b));
    });
}

QString newSessionId() {
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
}

} // namespace

QString defaultSwapFolder() {
    const QString state = platform::GetSpecialFolder(platform::SpecialFolder::State);
    return state.isEmpty() ? QString() : state + u"/matchwright/swap"_s;
}

QDateTime SwapEntry::time() const {
    return record ? record->swappedAt : fileTime;
}

std::expected<SwapRecord, QString> readSwapFile(const QString& path) {
    if (const auto own = checkOwnFile(path); !own)
        return std::unexpected(own.error());
    const auto bytes = text::readFileBytes(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    return decodeSwap(*bytes);
}

std::vector<SwapEntry> listSwaps(const QString& folder) {
    std::vector<SwapEntry> entries;
    const FolderScan found = scan(folder);
    for (auto it = found.swapsBySession.cbegin(); it != found.swapsBySession.cend(); ++it) {
        // Held by a running session; a missing or free lock file means no one runs it.
        const bool inUse =
            platform::FileLock::tryLock(lockPath(folder, it.key()), false).heldElsewhere;
        for (const QFileInfo& file : it.value())
            entries.push_back(entryFor(file, it.key(), inUse));
    }
    sortBySession(entries);
    return entries;
}

OrphanedSwaps OrphanedSwaps::claim(const QString& folder) {
    OrphanedSwaps claimed;
    claimed.folder_ = folder;
    const FolderScan found = scan(folder);
    for (auto it = found.swapsBySession.cbegin(); it != found.swapsBySession.cend(); ++it) {
        auto attempt = platform::FileLock::tryLock(lockPath(folder, it.key()), true);
        if (!attempt.lock)
            continue; // a running session's, or one we cannot lock: not ours to offer
        claimed.locks_.push_back(std::move(attempt.lock));
        for (const QFileInfo& file : it.value())
            claimed.entries_.push_back(entryFor(file, it.key(), false));
    }
    // Lock files of ended sessions without swap files are left-overs of a crash.
    for (const QString& session : found.lockedSessions)
        if (!found.swapsBySession.contains(session))
            if (auto attempt = platform::FileLock::tryLock(lockPath(folder, session), false);
                attempt.lock)
                attempt.lock->removeFile();
    sortBySession(claimed.entries_);
    return claimed;
}

OrphanedSwaps::~OrphanedSwaps() {
    release();
}

std::expected<void, QString> OrphanedSwaps::discardAll() {
    std::expected<void, QString> result;
    for (const SwapEntry& entry : entries_) {
        QFile file(entry.swapPath);
        if (file.exists() && !file.remove() && result)
            result = std::unexpected(
                u"%1: %2"_s.arg(QDir::toNativeSeparators(entry.swapPath), file.errorString()));
    }
    return result;
}

void OrphanedSwaps::release() {
    if (locks_.empty())
        return;
    const FolderScan left = scan(folder_);
    for (const auto& lock : locks_) {
        const QString session = QFileInfo(lock->path()).completeBaseName();
        if (!left.swapsBySession.contains(session))
            lock->removeFile();
    }
    locks_.clear();
}

std::expected<std::unique_ptr<SwapSession>, QString> SwapSession::start(const QString& folder) {
    if (folder.isEmpty())
        return std::unexpected(u"no folder for swap copies"_s);
    const auto made = platform::ensurePrivateFolder(folder);
    if (!made)
        return std::unexpected(made.error());
    // A fresh name: a left-over lock file of an ended session is never reused.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString id = newSessionId();
        const QString path = lockPath(*made, id);
        if (QFileInfo::exists(path))
            continue;
        auto locked = platform::FileLock::tryLock(path, true);
        if (!locked.lock)
            return std::unexpected(
                u"Cannot lock %1: %2"_s.arg(QDir::toNativeSeparators(path), locked.error));
        return std::unique_ptr<SwapSession>(new SwapSession(*made, id, std::move(locked.lock)));
    }
    return std::unexpected(u"no free session name"_s);
}

SwapSession::SwapSession(QString folder, QString id, std::unique_ptr<platform::FileLock> lock)
    : folder_(std::move(folder)), id_(std::move(id)), lock_(std::move(lock)) {}

SwapSession::~SwapSession() = default;

QString SwapSession::pathFor(quint64 document) const {
    return folder_ + u'/' + id_ + u'-' + QString::number(document) + u".swap"_s;
}

std::expected<void, QString> SwapSession::adopt(const QString& swapPath, quint64 document) {
    const QString target = pathFor(document);
    QFile::remove(target);
    if (!QFile::rename(swapPath, target))
        return std::unexpected(u"Cannot move %1 to %2"_s.arg(QDir::toNativeSeparators(swapPath),
                                                             QDir::toNativeSeparators(target)));
    return {};
}

void SwapSession::end() {
    if (lock_) {
        lock_->removeFile();
        lock_.reset();
    }
}

} // namespace mw::recovery
