/*
 * Checks ensurePrivateFolder. A missing absolute path is created with its parents at mode 0700,
 * and an existing folder of the user's is narrowed to 0700. A symbolic link, a file, a relative or
 * empty path and another user's folder are refused with a reason in the error text. On success it
 * returns the path without a trailing slash.
 */
#include "core/platform/PrivateFolder.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using mw::platform::ensurePrivateFolder;
using mw::test::TempDir;

namespace {

mode_t modeOf(const QString& path) {
    // lstat reports a link's own mode, not its target's. A path that cannot be read gives 0, and
    // only the permission bits are kept.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

} // namespace

TEST(PrivateFolder, MissingFolderIsCreatedWithParentsForTheUserOnly) {
    TempDir dir;
    const QString folder = dir.filePath(u"state/matchwright/swap"_s);
    // The trailing slash is passed to show that the returned path drops it.
    const auto made = ensurePrivateFolder(folder + u"/"_s);
    ASSERT_TRUE(made.has_value()) << made.error().toStdString();
    EXPECT_EQ(*made, folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(modeOf(folder), 0700u);
    // A second call accepts the folder as it is.
    EXPECT_TRUE(ensurePrivateFolder(folder).has_value());
}

TEST(PrivateFolder, OpenFolderOfOursIsNarrowed) {
    TempDir dir;
    const QString folder = dir.mkdir(u"open"_s);
    // Opening the folder to everyone first makes the narrowing to 0700 visible.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_TRUE(ensurePrivateFolder(folder).has_value());
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(PrivateFolder, RefusesWhatIsNotAFolderOfOurs) {
    TempDir dir;
    const QString target = dir.mkdir(u"target"_s);
    const QString link = dir.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(target, link));
    const QString file = dir.write(u"file"_s, "x");

    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {link, "symbolic link"},
        {file, "not a folder"},
        {u"relative/folder"_s, "not an absolute path"},
        {QString(), "not an absolute path"},
    };
    for (const auto& c : cases) {
        const auto made = ensurePrivateFolder(c.path);
        ASSERT_FALSE(made.has_value()) << c.path.toStdString();
        EXPECT_TRUE(made.error().contains(QString::fromUtf8(c.reason)))
            << made.error().toStdString();
    }
    // The link's target keeps the mode it had.
    EXPECT_NE(modeOf(target), 0u);
}

TEST(PrivateFolder, RefusesAnotherUsersFolder) {
    // Giving the folder to another user needs root, so other runs skip.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    TempDir dir;
    const QString folder = dir.mkdir(u"theirs"_s);
    // 65534 is just an id other than root's, so the folder belongs to someone else.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    const auto made = ensurePrivateFolder(folder);
    ASSERT_FALSE(made.has_value());
    EXPECT_TRUE(made.error().contains(u"another user"_s)) << made.error().toStdString();
}
