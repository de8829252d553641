/*
 * Checks small platform helpers. GetFileSize gives a 64-bit size, or -1 for a missing, empty-named
 * or dangling path. ArrayToList takes items up to an index bounded by the list. GetSpecialFolder
 * follows the XDG variables without a trailing separator and falls back when XDG_STATE_HOME is
 * relative. ShowInExplorer gives false for a missing path or when no way of showing it works.
 * ScopedEnv changes environment variables only for the length of a case.
 */
#include "core/platform/Environment.h"
#include "core/platform/FileManager.h"
#include "core/platform/FileSize.h"
#include "core/platform/SpecialFolders.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::platform;
using mw::test::TempDir;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        // A variable that was unset before is removed again rather than left empty.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // Copies are forbidden because each copy would restore the old value again.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

TEST(GetFileSize, GivesTheSizeOrMinusOne) {
    TempDir dir;
    EXPECT_EQ(GetFileSize(dir.write(u"five"_s, "12345")), 5);
    EXPECT_EQ(GetFileSize(dir.write(u"empty"_s, "")), 0);
    EXPECT_EQ(GetFileSize(dir.filePath(u"missing"_s)), -1);
    EXPECT_EQ(GetFileSize(QString()), -1);
    ASSERT_TRUE(QFile::link(dir.filePath(u"missing"_s), dir.filePath(u"dangling"_s)));
    // A dangling link gives -1, so the size is taken through the link.
    EXPECT_EQ(GetFileSize(dir.filePath(u"dangling"_s)), -1);
}

TEST(GetFileSize, SizesBeyondFourGibibytesAreNotCut) {
    TempDir dir;
    QFile big(dir.filePath(u"big"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sparse: no disk space is used.
    if (!big.resize(4294967297LL))
        GTEST_SKIP() << "file system refuses a 4 GiB file";
    big.close();
    EXPECT_EQ(GetFileSize(big.fileName()), 4294967297LL);
}

TEST(ArrayToList, TakesElementsUpToTheLastIndex) {
    const QStringList items{u"a"_s, u"b"_s, u"c"_s};
    struct Case {
        int lastIndex;
        QStringList expected;
    };
    // -1 gives an empty list, and an index past the end gives the whole list.
    const Case cases[] = {
        {-1, {}}, {0, {u"a"_s}}, {1, {u"a"_s, u"b"_s}}, {2, items}, {7, items},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrayToList(items, c.lastIndex), c.expected) << c.lastIndex;
    EXPECT_EQ(ArrayToList({}, 3), QStringList());
    // Even the largest int still yields the whole list.
    EXPECT_EQ(ArrayToList(items, std::numeric_limits<int>::max()), items);
}

TEST(IsWine, IsFalse) {
    EXPECT_FALSE(IsWine());
}

TEST(GetSpecialFolder, FollowsTheXdgFoldersWithoutTrailingSeparator) {
    TempDir dir;
    const QString config = dir.mkdir(u"cfg"_s);
    const QString cache = dir.mkdir(u"cache"_s);
    // Values set with a trailing slash show that the returned folders drop it.
    const ScopedEnv configEnv("XDG_CONFIG_HOME", QFile::encodeName(config + u'/'));
    const ScopedEnv cacheEnv("XDG_CACHE_HOME", QFile::encodeName(cache + u'/'));
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::RoamingAppData), config);
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::LocalAppData), cache);
}

TEST(ShowInExplorer, AMissingPathIsFalse) {
    TempDir dir;
    EXPECT_FALSE(ShowInExplorer(dir.filePath(u"missing.yml"_s)));
    EXPECT_FALSE(ShowInExplorer(QString()));
}

TEST(ShowInExplorer, WithoutFileManagerServiceOrOpenerItIsFalse) {
    // No session bus and no xdg-open on PATH: both ways fail, and the call returns.
    TempDir dir;
    const QString file = dir.write(u"a.yml"_s, "x");
    // The bus address points nowhere, DISPLAY is empty and PATH holds only an empty folder, so
    // neither the file manager service nor xdg-open can be reached.
    const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/matchwright-bus");
    const ScopedEnv display("DISPLAY", "");
    const ScopedEnv path("PATH", QFile::encodeName(dir.mkdir(u"empty-bin"_s)));
    EXPECT_FALSE(ShowInExplorer(file));
}

TEST(GetSpecialFolder, StateFollowsXdgStateHome) {
    {
        // Each ScopedEnv sits in its own block, so the variable is restored before the next case
        // sets it.
        ScopedEnv state("XDG_STATE_HOME", "/tmp/some/state/");
        EXPECT_EQ(GetSpecialFolder(SpecialFolder::State), u"/tmp/some/state"_s);
    }
    {
        ScopedEnv state("XDG_STATE_HOME", "relative/state");
        // A relative XDG_STATE_HOME is ignored in favour of ~/.local/state.
        EXPECT_EQ(GetSpecialFolder(SpecialFolder::State), QDir::homePath() + u"/.local/state"_s);
    }
}
