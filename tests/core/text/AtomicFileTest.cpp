#include "core/text/AtomicFile.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using mw::test::readAll;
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

TEST(AtomicFile, WritesThroughSymlinkToItsTarget) {
    TempDir dir;
    const QString target = dir.write(QStringLiteral("real.yml"), "old");
    const QString link = dir.filePath(QStringLiteral("link.yml"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeFileAtomic(link, "new").has_value());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("new"));
}

TEST(AtomicFile, ReadOnlyFolderFailsWithMessageAndKeepsOldFile) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("ro"));
    const QString path = dir.write(QStringLiteral("ro/a.yml"), "old");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto result = writeFileAtomic(path, "new");
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("old"));
}

TEST(AtomicFile, MissingFolderFailsWithMessage) {
    TempDir dir;
    const auto result = writeFileAtomic(dir.filePath(QStringLiteral("nope/a.yml")), "x");
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().isEmpty());
}
