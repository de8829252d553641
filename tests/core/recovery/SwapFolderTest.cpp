/*
 * Checks crash-recovery copies. A SwapSession holds a lock file in a private folder and names its
 * copies "<id>-<n>.swap", while SwapWriter queues writes and removals and keeps only the newest
 * job per file. listSwaps shows every copy and whether its session still runs.
 * OrphanedSwaps::claim hands the copies of ended sessions to one caller until release, and that
 * caller can adopt them into the new session or discard them. Unreadable copies are listed with a
 * reason and kept, and lock files of ended sessions with no copies left are cleared.
 */
#include "core/recovery/SwapFolder.h"
#include "core/recovery/SwapWriter.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::recovery;
using mw::test::TempDir;

namespace {

SwapRecord recordFor(const QString& owner, const QByteArray& text, qint64 at = 1000) {
    SwapRecord record;
    // An owner starting with "/" is taken as a file path and anything else as an untitled name. at
    // is in milliseconds since the epoch.
    if (owner.startsWith(u'/'))
        record.fileName = owner;
    else
        record.untitledName = owner;
    record.swappedAt = QDateTime::fromMSecsSinceEpoch(at);
    record.text = text;
    return record;
}

// On failure the helper records a test failure and returns null, so callers assert on the pointer.
std::unique_ptr<SwapSession> startSession(const QString& folder) {
    auto session = SwapSession::start(folder);
    if (!session)
        ADD_FAILURE() << session.error().toStdString();
    return session ? std::move(*session) : nullptr;
}

// An unreadable entry has no record, so its copy's file name is used instead of an owner.
QStringList owners(const std::vector<SwapEntry>& entries) {
    QStringList names;
    for (const SwapEntry& entry : entries)
        names.append(entry.readable() ? entry.record->owner()
                                      : QFileInfo(entry.swapPath).fileName());
    return names;
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

// System is included so links and other non-regular entries show up, and sorting by name keeps
// comparisons stable.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(SwapFolder, CopiesOfARunningSessionAreListedButNotClaimed) {
    TempDir dir;
    const QString folder = dir.filePath(u"state/matchwright/swap"_s);
    auto session = startSession(folder);
    ASSERT_TRUE(session);
    // Starting a session creates the folder with its parents, private to the user.
    EXPECT_EQ(modeOf(folder), 0700u);
    {
        SwapWriter writer;
        // The copies are written in the opposite order to how they are listed below, so the
        // listing does not follow write order. The writer's destruction completes both writes.
        writer.write(session->pathFor(2), recordFor(u"Untitled01"_s, "second", 2000));
        writer.write(session->pathFor(1), recordFor(u"/m/base.yml"_s, "first", 1000));
    }
    // Each copy is readable and writable by its owner only.
    EXPECT_EQ(modeOf(session->pathFor(1)), 0600u);

    const auto listed = listSwaps(folder);
    EXPECT_EQ(owners(listed), (QStringList{u"/m/base.yml"_s, u"Untitled01"_s}));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0].inUse);
    EXPECT_EQ(listed[0].record->text, "first");
    EXPECT_EQ(listed[0].time(), QDateTime::fromMSecsSinceEpoch(1000));

    // Copies of a session that is still running are never offered.
    EXPECT_TRUE(OrphanedSwaps::claim(folder).empty());

    // The session ends without a clean exit (a crash): its copies are now nobody's.
    session.reset();
    auto first = OrphanedSwaps::claim(folder);
    EXPECT_EQ(owners(first.entries()), (QStringList{u"/m/base.yml"_s, u"Untitled01"_s}));
    EXPECT_FALSE(first.entries()[0].inUse);
    // While one start holds them, another start is not offered them.
    EXPECT_TRUE(OrphanedSwaps::claim(folder).empty());
    // Claimed copies count as in use in the listing.
    EXPECT_TRUE(listSwaps(folder)[0].inUse);
    // Release hands both copies back, so the next claim gets them again.
    first.release();
    EXPECT_EQ(OrphanedSwaps::claim(folder).entries().size(), 2u);
}

TEST(SwapFolder, CleanEndLeavesNothing) {
    TempDir dir;
    const QString folder = dir.filePath(u"swap"_s);
    auto session = startSession(folder);
    ASSERT_TRUE(session);
    SwapWriter writer;
    writer.write(session->pathFor(1), recordFor(u"Untitled01"_s, "x"));
    // The remove follows the write in the queue, so after flush the copy is gone. end() then
    // removes the lock.
    writer.remove(session->pathFor(1));
    writer.flush();
    session->end();
    EXPECT_TRUE(filesIn(folder).isEmpty()) << filesIn(folder).join(u' ').toStdString();
}

TEST(SwapFolder, RecoveredCopiesMoveToTheNewSessionAndDiscardedOnesGo) {
    TempDir dir;
    const QString folder = dir.filePath(u"swap"_s);
    QString oldSession;
    {
        auto crashed = startSession(folder);
        ASSERT_TRUE(crashed);
        // The id is kept because the session is destroyed without end(), which leaves it as a
        // crashed one.
        oldSession = crashed->id();
        SwapWriter writer;
        writer.write(crashed->pathFor(1), recordFor(u"/m/a.yml"_s, "a"));
        writer.write(crashed->pathFor(2), recordFor(u"/m/b.yml"_s, "b"));
    }
    auto session = startSession(folder);
    ASSERT_TRUE(session);
    auto orphans = OrphanedSwaps::claim(folder);
    ASSERT_EQ(orphans.entries().size(), 2u);
    // adopt moves the copy under the new session as number 5.
    ASSERT_TRUE(session->adopt(orphans.entries()[0].swapPath, 5).has_value());
    EXPECT_EQ(readSwapFile(session->pathFor(5))->text, "a");
    orphans.release();
    // The old session keeps its lock file while one of its copies is left.
    EXPECT_TRUE(QFileInfo::exists(folder + u'/' + oldSession + u".lock"_s));

    auto rest = OrphanedSwaps::claim(folder);
    ASSERT_EQ(owners(rest.entries()), QStringList{u"/m/b.yml"_s});
    // Discarding deletes the last copy of the old session. After release its lock goes too,
    // leaving only the new session's copy and lock.
    ASSERT_TRUE(rest.discardAll().has_value());
    rest.release();
    EXPECT_EQ(filesIn(folder),
              (QStringList{session->id() + u"-5.swap"_s, session->id() + u".lock"_s}));
}

TEST(SwapFolder, UnreadableCopiesAreListedWithTheReasonAndKept) {
    TempDir dir;
    const QString folder = dir.filePath(u"swap"_s);
    {
        auto crashed = startSession(folder);
        ASSERT_TRUE(crashed);
        SwapWriter writer;
        writer.write(crashed->pathFor(1), recordFor(u"/m/a.yml"_s, "the text"));
        writer.flush();
        QByteArray cut = mw::test::readAll(crashed->pathFor(1));
        // Chopping 3 bytes leaves 5 of the 8 bytes of "the text", as the reason reports.
        cut.chop(3);
        dir.write(u"swap/"_s + crashed->id() + u"-2.swap"_s, cut);
        const QString elsewhere =
            dir.write(u"elsewhere.swap"_s, mw::test::readAll(crashed->pathFor(1)));
        // A link at a copy's name counts as not a regular file, even though it points at a valid
        // copy.
        ASSERT_TRUE(QFile::link(elsewhere, crashed->pathFor(3)));
    }
    // Files that are no swap copy by name are not looked at.
    dir.write(u"swap/notes.txt"_s, "x");

    {
        auto orphans = OrphanedSwaps::claim(folder);
        // notes.txt is not counted, so the three entries are the good copy, the cut copy and the
        // link.
        ASSERT_EQ(orphans.entries().size(), 3u);
        QStringList reasons;
        for (const SwapEntry& entry : orphans.entries())
            reasons.append(entry.readable() ? u"ok"_s : entry.record.error());
        reasons.sort();
        EXPECT_EQ(reasons, (QStringList{u"not a regular file"_s, u"ok"_s,
                                        u"truncated swap copy (5 of 8 bytes of text)"_s}));
    }
    // Released without a choice: every copy is still there for the next start.
    EXPECT_EQ(OrphanedSwaps::claim(folder).entries().size(), 3u);
}

TEST(SwapFolder, LeftOverLockFilesOfEndedSessionsAreCleared) {
    TempDir dir;
    const QString folder = dir.filePath(u"swap"_s);
    auto running = startSession(folder);
    ASSERT_TRUE(running);
    QString ended;
    {
        auto crashed = startSession(folder);
        ASSERT_TRUE(crashed);
        ended = crashed->id();
    }
    // Each session leaves a lock file, and the crashed one leaves no copies.
    EXPECT_EQ(filesIn(folder).size(), 2);
    EXPECT_TRUE(OrphanedSwaps::claim(folder).empty());
    // Claiming clears the ended session's lock while the running one's lock stays.
    EXPECT_EQ(filesIn(folder), QStringList{running->id() + u".lock"_s});
}

TEST(SwapFolder, RefusesAFolderThatIsNotPrivate) {
    TempDir dir;
    const QString target = dir.mkdir(u"target"_s);
    const QString link = dir.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(target, link));
    // A symbolic link and an empty path are both refused.
    for (const QString& folder : {link, QString()}) {
        const auto session = SwapSession::start(folder);
        EXPECT_FALSE(session.has_value());
    }
    EXPECT_TRUE(SwapSession::start(link).error().contains(u"symbolic link"_s));
    // A missing folder lists as empty rather than failing.
    EXPECT_TRUE(listSwaps(dir.filePath(u"missing"_s)).empty());
}

TEST(SwapWriter, OnlyTheNewestJobForAFileCounts) {
    TempDir dir;
    const QString path = dir.filePath(u"a.swap"_s);
    const QString other = dir.filePath(u"b.swap"_s);
    SwapWriter writer;
    // Fifty queued writes to one path collapse to the last, so the copy reads "49".
    for (int i = 0; i < 50; ++i)
        writer.write(path, recordFor(u"Untitled01"_s, QByteArray::number(i)));
    writer.write(other, recordFor(u"Untitled02"_s, "other"));
    writer.flush();
    EXPECT_EQ(readSwapFile(path)->text, "49");

    // A removal is never overtaken by a write asked for before it, nor the reverse.
    writer.write(path, recordFor(u"Untitled01"_s, "late"));
    writer.remove(path);
    writer.remove(other);
    writer.write(other, recordFor(u"Untitled02"_s, "again"));
    writer.flush();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(readSwapFile(other)->text, "again");
}

TEST(SwapWriter, ReportsAFailedWriteAndLeavesTheOldCopy) {
    TempDir dir;
    const QString folder = dir.mkdir(u"swap"_s);
    const QString path = folder + u"/a.swap"_s;
    QStringList failures;
    // The callback gets the file path and a message for each failed write.
    SwapWriter writer([&failures](const QString& file, const QString& message) {
        failures.append(file + u": "_s + message);
    });
    writer.write(path, recordFor(u"Untitled01"_s, "kept"));
    writer.flush();
    // The folder becomes read-and-enter only, so replacing a.swap fails and the old copy stays.
    // The write into the missing subfolder fails for a second reason.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    writer.write(path, recordFor(u"Untitled01"_s, "lost"));
    writer.write(folder + u"/missing/b.swap"_s, recordFor(u"Untitled02"_s, "x"));
    writer.flush();
    // Write access is restored so the folder can be removed afterwards.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root ignores the permission bits, so as root only the missing-folder failure is certain.
    if (::geteuid() != 0)
        EXPECT_EQ(failures.size(), 2) << failures.join(u'\n').toStdString();
    else
        EXPECT_GE(failures.size(), 1);
    if (::geteuid() != 0)
        EXPECT_EQ(readSwapFile(path)->text, "kept");
}

TEST(SwapFolder, AnotherUsersFileIsNotReadAsACopy) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    TempDir dir;
    SwapRecord record = recordFor(u"Untitled01"_s, "text");
    // The name has the shape of a copy's file name, and the copy reads fine before its owner
    // changes.
    const QString path = dir.write(u"0000000000000001-1.swap"_s, encodeSwap(record));
    ASSERT_TRUE(readSwapFile(path).has_value());
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    const auto read = readSwapFile(path);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), u"belongs to another user"_s);
}
