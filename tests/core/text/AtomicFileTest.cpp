/*
 * Checks writeFileAtomic, which replaces a file's content so that a failed write leaves the old
 * bytes in place and no stray file behind. The tests cover kept permissions, owner and group,
 * writing through a symlink, and in-place writing for hard-linked files after a safety copy. They
 * also check that error messages name the file or folder along with the system's reason. The
 * full-disk and read-only cases mount a small scratch file system and are skipped where mounting
 * is not allowed.
 */
#include "core/text/AtomicFile.h"
#include "support/ScratchMount.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using mw::test::readAll;
using mw::test::ScratchMount;
using mw::test::TempDir;
using mw::text::writeFileAtomic;

TEST(AtomicFile, ReplacesContentAndKeepsPermissions) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("a.yml"), "old");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup);
    ASSERT_TRUE(writeFileAtomic(path, "new content").has_value());
    EXPECT_EQ(readAll(path), QByteArray("new content"));
    // The user and group bits (0640) survive the replacement.
    const auto userAndGroup = QFileInfo(path).permissions() & 0x0FF0;
    EXPECT_EQ(userAndGroup,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
}

TEST(AtomicFile, PiecesAreWrittenOneAfterTheOtherEmptyOnesIncluded) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("a.yml"), "old text that is longer");
    // Empty pieces, the first one included, add nothing. The old text is longer than the new, so
    // none of its tail may remain.
    const QByteArrayView pieces[] = {"", "matches:\n", "", "  - trigger: x\n"};
    ASSERT_TRUE(writeFileAtomic(path, pieces).has_value());
    EXPECT_EQ(readAll(path), QByteArray("matches:\n  - trigger: x\n"));
}

TEST(AtomicFile, WritesThroughSymlinkToItsTarget) {
    TempDir dir;
    const QString target = dir.write(QStringLiteral("real.yml"), "old");
    const QString link = dir.filePath(QStringLiteral("link.yml"));
    ASSERT_TRUE(QFile::link(target, link));
    // Writing through the link must keep it a link and put the bytes into its target.
    ASSERT_TRUE(writeFileAtomic(link, "new").has_value());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("new"));
}

TEST(AtomicFile, ReadOnlyFolderFailsWithMessageAndKeepsOldFile) {
    // Root ignores folder permissions, so the write would not fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("ro"));
    const QString path = dir.write(QStringLiteral("ro/a.yml"), "old");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto result = writeFileAtomic(path, "new");
    // Write permission is restored before the asserts so the temporary folder can still be
    // removed.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("old"));
}

TEST(AtomicFile, MissingFolderFailsWithMessage) {
    TempDir dir;
    // The folder "nope" does not exist, so nothing can be created beside the target.
    const auto result = writeFileAtomic(dir.filePath(QStringLiteral("nope/a.yml")), "x");
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().isEmpty());
}

namespace {

QStringList entriesOf(const QString& folder) {
    // Hidden entries are listed too, so a leftover file whose name starts with a dot would still
    // show up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// A file another user owns (an administrator editing a user's file) keeps its owner and group.
TEST(AtomicFile, KeepsTheOwnerWhereTheProcessMay) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    const QString path = dir.write(QStringLiteral("a.yml"), "old");
    // The file is handed to uid and gid 65534 before the write. Only root may chown, hence the
    // skip above.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    ASSERT_TRUE(writeFileAtomic(path, "new").has_value());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(readAll(path), QByteArray("new"));
}

// Every name of a hard-linked file shows the new text: it is written in place, after a safety
// copy that is gone again afterwards.
TEST(AtomicFile, KeepsHardLinksTogether) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("a.yml"), "old text, longer than the new");
    const QString other = dir.filePath(QStringLiteral("b.yml"));
    // ::link gives the file a second name, b.yml, that shares its content.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(writeFileAtomic(path, "new").has_value());
    EXPECT_EQ(readAll(other), QByteArray("new"));
    EXPECT_EQ(readAll(path), QByteArray("new"));
    // Only the two names remain, so the safety copy was removed.
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"a.yml", "b.yml"}));
    // The 0600 permissions set above are checked here with the user, group and other bits
    // together.
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0FFF,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// A full disk: the first real error is named, with the file, and the old text is untouched
// whether it was replaced by a rename or written in place; nothing is left behind.
TEST(AtomicFile, AFullDiskSaysSoAndLosesNothing) {
    TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("small"));
    // A 64 KiB file system mounted on the folder makes the 256 KiB write below run out of space.
    ScratchMount disk(folder, "size=64k,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << "no rights to mount a small file system";
    const QString single = dir.write(QStringLiteral("small/a.yml"), "old a");
    const QString linked = dir.write(QStringLiteral("small/b.yml"), "old b");
    // c.yml becomes a second name for b.yml, so b.yml is written in place while a.yml is replaced
    // by a rename.
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                     QFile::encodeName(folder + QStringLiteral("/c.yml")).constData()),
              0);
    const QByteArray tooBig(256 * 1024, 'x');
    for (const QString& path : {single, linked}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = readAll(path);
        const auto result = writeFileAtomic(path, tooBig);
        ASSERT_FALSE(result.has_value());
        EXPECT_TRUE(result.error().contains(path)) << result.error().toStdString();
        // The message must end with the system's text for a full disk.
        EXPECT_TRUE(result.error().endsWith(QStringLiteral("No space left on device")))
            << result.error().toStdString();
        EXPECT_EQ(readAll(path), before);
    }
    // After either failure, only the three names remain.
    EXPECT_EQ(entriesOf(folder), (QStringList{"a.yml", "b.yml", "c.yml"}));
}

// A folder nobody may write into is named, with the reason.
TEST(AtomicFile, AReadOnlyFolderIsNamedWithTheReason) {
    TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("ro"));
    ScratchMount disk(folder, "size=64k,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << "no rights to mount a small file system";
    const QString path = dir.write(QStringLiteral("ro/a.yml"), "old");
    // The mount turns read-only after the file exists, so the temporary file cannot be created.
    // The message names the folder and the system's reason.
    ASSERT_TRUE(disk.makeReadOnly());
    const auto result = writeFileAtomic(path, "new");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), QStringLiteral("Cannot create a temporary file in ") + folder +
                                  QStringLiteral(": Read-only file system"));
    EXPECT_EQ(readAll(path), QByteArray("old"));
}
