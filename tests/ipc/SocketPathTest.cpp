#include "ipc/SocketPath.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using mw::ipc::instanceSocketPath;
using mw::ipc::privateSocketFolder;
using mw::test::TempDir;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

// The fallback folder for the socket is the user's alone, or it is not used at all.
TEST(SocketPath, PrivateFolderIsCreatedTightenedOrRefused) {
    TempDir dir;
    const QString fresh = dir.filePath(u"fresh/cache"_s);
    EXPECT_EQ(privateSocketFolder(fresh), fresh + u"/matchwright"_s);
    EXPECT_EQ(modeOf(fresh + u"/matchwright"_s), 0700u);

    const QString open = dir.mkdir(u"open/matchwright"_s);
    ::chmod(QFile::encodeName(open).constData(), 0777);
    EXPECT_EQ(privateSocketFolder(dir.filePath(u"open"_s)), open);
    EXPECT_EQ(modeOf(open), 0700u);

    dir.mkdir(u"elsewhere"_s);
    dir.symlink(u"linked/matchwright"_s, dir.filePath(u"elsewhere"_s));
    dir.write(u"file/matchwright"_s, "x");
    for (const QString& refused :
         {dir.filePath(u"linked"_s), dir.filePath(u"file"_s), u""_s, u"relative"_s}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_TRUE(privateSocketFolder(refused).isEmpty());
    }

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const QString taken = dir.mkdir(u"taken/matchwright"_s);
    ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
    EXPECT_TRUE(privateSocketFolder(dir.filePath(u"taken"_s)).isEmpty());
}

// Without a runtime folder (Qt gives none when the one in /tmp is another user's) the socket
// moves to the private folder in the cache, so the single-instance rule still holds.
TEST(SocketPath, WithoutARuntimeFolderTheCacheHoldsTheSocket) {
    TempDir dir;
    const QString cache = dir.filePath(u"cache"_s);
    const QString runtime = dir.mkdir(u"runtime"_s);
    EXPECT_EQ(instanceSocketPath(runtime, cache), runtime + u"/MatchwrightSingletonMutex"_s);
    EXPECT_FALSE(QFileInfo::exists(cache));
    for (const QString& none : {u""_s, u"relative"_s}) {
        SCOPED_TRACE(none.toStdString());
        EXPECT_EQ(instanceSocketPath(none, cache),
                  cache + u"/matchwright/MatchwrightSingletonMutex"_s);
    }
    EXPECT_TRUE(instanceSocketPath(QString(), QString()).isEmpty());
}
