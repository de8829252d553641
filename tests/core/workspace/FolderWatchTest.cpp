/*
 * Checks the folder watcher, which compares scans of a folder and reports each file as added,
 * removed, modified or renamed through its first callback. start takes the first snapshot and
 * rescan compares the folder against the last one. pause and resume hold back reports while
 * changes are still taken in, and acknowledgeOwnWrite keeps the program's own saves from being
 * reported. scanFolder is also tested alone for carrying creation times over from an earlier
 * snapshot.
 */
#include "core/workspace/FolderWatch.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mw;
using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;
using workspace::WatchAction;

namespace {

// Sets only the modification time; a failing ASSERT here ends this helper, not the calling test.
void setTime(const QString& path, const QDateTime& when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// Keeps every reported action and name in arrival order; calls to the second callback are dropped.
struct Recorder {
    std::vector<std::pair<WatchAction, QString>> seen;
    workspace::FolderWatch watch{
        [this](WatchAction action, const QString& name) { seen.emplace_back(action, name); },
        [](int, const QString&) {
        }};
};

// An hour before the test program starts, so files stamped with it differ from any write made
// during a test.
const QDateTime kOld = QDateTime::currentDateTime().addSecs(-3600);

} // namespace

TEST(FolderWatch, AddedRemovedModifiedAndRenamed) {
    TempDir dir;
    const QString a = dir.write(u"a.yml"_s, "one");
    const QString b = dir.write(u"b.yml"_s, "two");
    // Old, distinct stamps, so the rewrite of a.yml below moves its time forward.
    setTime(a, kOld);
    setTime(b, kOld.addSecs(1));
    Recorder r;
    r.watch.start(dir.path());
    ASSERT_TRUE(r.watch.running());

    dir.write(u"a.yml"_s, "changed");
    dir.write(u"c.yml"_s, "new");
    QFile::rename(b, dir.filePath(u"_b.yml"_s));
    r.watch.rescan();
    // Sorted so the expectation does not depend on the order of reports within one rescan.
    std::sort(r.seen.begin(), r.seen.end());
    EXPECT_EQ(r.seen,
              (std::vector<std::pair<WatchAction, QString>>{{WatchAction::Added, u"c.yml"_s},
                                                            {WatchAction::Modified, u"a.yml"_s},
                                                            {WatchAction::Renamed, u"_b.yml"_s}}));
    r.seen.clear();
    QFile::remove(dir.filePath(u"c.yml"_s));
    r.watch.rescan();
    EXPECT_EQ(r.seen,
              (std::vector<std::pair<WatchAction, QString>>{{WatchAction::Removed, u"c.yml"_s}}));
    r.seen.clear();
    // A rescan with nothing changed reports nothing.
    r.watch.rescan();
    EXPECT_TRUE(r.seen.empty());
}

TEST(FolderWatch, ReplacedByRenameIsModifiedAndOwnWritesAreNot) {
    TempDir dir;
    const QString a = dir.write(u"a.yml"_s, "one");
    setTime(a, kOld);
    Recorder r;
    r.watch.start(dir.path());

    // Another editor writes a new file and renames it over the old one.
    const QString temp = dir.write(u".a.yml.swp"_s, "from elsewhere");
    // A stamp unlike a.yml's own, for the file that will take its name.
    setTime(temp, kOld.addSecs(60));
    r.watch.pause();
    r.watch.resume(); // nothing happened while paused
    QFile::remove(a);
    QFile::rename(temp, a);
    r.watch.rescan();
    // The swap file's disappearance is told too; the file itself is modified, not removed.
    EXPECT_EQ(r.seen,
              (std::vector<std::pair<WatchAction, QString>>{
                  {WatchAction::Modified, u"a.yml"_s}, {WatchAction::Removed, u".a.yml.swp"_s}}));

    // Our own save, acknowledged: nothing to tell, also when the time stamp moves on later.
    r.seen.clear();
    dir.write(u"a.yml"_s, "ours");
    // The acknowledgement comes after the write; neither this rescan nor the one after the later
    // stamp change reports anything.
    r.watch.acknowledgeOwnWrite(a);
    r.watch.rescan();
    setTime(a, kOld.addSecs(120));
    r.watch.rescan();
    EXPECT_TRUE(r.seen.empty());

    // Changes while paused are taken in silently.
    r.watch.pause();
    dir.write(u"a.yml"_s, "paused write");
    r.watch.rescan();
    r.watch.resume();
    r.watch.rescan();
    EXPECT_TRUE(r.seen.empty());
}

TEST(FolderWatch, CreationTimeSurvivesARenameOver) {
    TempDir dir;
    const QString a = dir.write(u"a.yml"_s, "one");
    const auto first = workspace::scanFolder(dir.path());
    workspace::FolderSnapshot aged = first;
    // The copy gives a.yml a creation time no scan would produce, so the check below shows the
    // time was carried over from the earlier snapshot after a rename replaced the file.
    aged[u"a.yml"_s].created = kOld;
    const QString temp = dir.write(u"t"_s, "two");
    QFile::remove(a);
    QFile::rename(temp, a);
    const auto second = workspace::scanFolder(dir.path(), aged);
    EXPECT_EQ(second[u"a.yml"_s].created, kOld);
}
