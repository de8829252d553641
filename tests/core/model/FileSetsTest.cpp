/*
 * Tests the file listings built from a match folder: the active folder set, the folder tree with
 * its subfolders, the package definition files, and the imported file list gathered from imports
 * keys. Each test builds a scratch tree through TempDir and compares paths relative to it. The
 * cases cover ordering, symlink loops, special files, folders that cannot be listed and very deep
 * trees.
 */
#include "core/model/FileSets.h"
#include "core/text/FileNames.h"
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mw::model;
using mw::test::TempDir;

namespace {
// Relative paths keep the expectations independent of where the scratch folder lands.
QStringList relativeTo(const QString& folder, const QStringList& paths) {
    QStringList result;
    for (const QString& path : paths)
        result.append(QDir(folder).relativeFilePath(path));
    return result;
}
} // namespace

TEST(FileSets, FolderOrderPlacesSubfolderFilesAtTheSubfoldersEntry) {
    TempDir dir;
    for (const char* name : {"b.yml", "A.yml", "c.YML", "notes.txt", "sub/x.yml", "sub/deep/y.yml",
                             "packages/p/package.yml", "packages/p/_manifest.yml", "d.yml"})
        dir.write(QString::fromUtf8(name), "matches: []\n");
    // A folder whose name looks like a match file must not be listed as one.
    dir.mkdir(QStringLiteral("folder.yml"));

    // Only top-level .yml files count, with the extension in any case, ordered ignoring case so
    // that A.yml comes before b.yml. notes.txt and the folder.yml folder are left out.
    EXPECT_EQ(relativeTo(dir.path(), activeFolderSet(dir.path())),
              (QStringList{"A.yml", "b.yml", "c.YML", "d.yml"}));
    // A subfolder's files appear where the subfolder's name falls among the entries: packages and
    // sub sort after d.yml, and inside sub the folder deep sorts before x.yml.
    EXPECT_EQ(relativeTo(dir.path(), folderTree(dir.path())),
              (QStringList{"A.yml", "b.yml", "c.YML", "d.yml", "packages/p/_manifest.yml",
                           "packages/p/package.yml", "sub/deep/y.yml", "sub/x.yml"}));
    // Only package.yml counts as a package definition; _manifest.yml beside it does not.
    EXPECT_EQ(relativeTo(dir.path(), packageDefinitionFiles(dir.path())),
              (QStringList{"packages/p/package.yml"}));
}

TEST(FileSets, SymlinkCycleEnds) {
    TempDir dir;
    dir.write(QStringLiteral("sub/a.yml"), "a: 1\n");
    // sub/loop links back to the root, so the walk must stop there and not list a.yml again
    // through it.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/loop"))));
    EXPECT_EQ(relativeTo(dir.path(), folderTree(dir.path())), (QStringList{"sub/a.yml"}));
}

TEST(FileSets, ImportedFileListFollowsOneLevelAndDropsRepeats) {
    TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("match"));
    const QString extra =
        dir.write(QStringLiteral("extra/e.yml"), "imports: ['/never/read.yml']\n");
    // Doubled backslashes collapse; "." paths become absolute; exact repeats are gathered once,
    // spellings that differ in case twice; empty entries are dropped.
    dir.write(QStringLiteral("match/a.yml"), "imports:\n"
                                             "  - 'C:\\\\data\\\\x.yml'\n"
                                             "  - '../extra/e.yml'\n"
                                             "  - ''\n"
                                             "matches: []\n");
    dir.write(QStringLiteral("match/b.yml"), "imports:\n"
                                             "  - 'C:\\data\\x.yml'\n"
                                             "  - 'C:\\DATA\\x.yml'\n"
                                             "  - ./a.yml\n");
    dir.write(QStringLiteral("match/c.yml"), "imports: [unclosed\n");

    // Only the match files in the folder are read for imports; e.yml's own import is never
    // followed.
    const ImportedFileList list = gatherImportedFileList(folder);
    // Order follows first appearance: a.yml's two kept entries, then b.yml's differently cased
    // path and ./a.yml resolved against the folder. b.yml's exact repeat of the first path is not
    // added again.
    EXPECT_EQ(list.gathered, (QStringList{QStringLiteral("C:\\data\\x.yml"), QDir::cleanPath(extra),
                                          QStringLiteral("C:\\DATA\\x.yml"),
                                          QDir::cleanPath(folder + QStringLiteral("/a.yml"))}));
    // files() holds the three match files of the folder plus the four gathered imports.
    EXPECT_EQ(list.files().size(), 3 + 4);
    // Only c.yml fails to parse, and its error entry names the file.
    ASSERT_EQ(list.errors.count(), 1);
    EXPECT_TRUE(list.errors.entries().front().contains(QStringLiteral("c.yml")));
    EXPECT_EQ(list.errors.statusLine(),
              QStringLiteral("YAML parser error encountered in imported file"));
}

// Whatever sits in a folder under a match file's name is listed, so the reader can say why it
// cannot be read; names that are not UTF-8 are listed and open again.
TEST(FileSets, ListsEverythingNamedLikeAMatchFile) {
    TempDir dir;
    dir.write(QStringLiteral("a.yml"), "matches: []\n");
    dir.fifo(QStringLiteral("f.yml"));
    dir.socket(QStringLiteral("s.yml"));
    dir.symlink(QStringLiteral("z.yml"), QStringLiteral("/dev/zero"));
    dir.symlink(QStringLiteral("gone.yml"), dir.filePath(QStringLiteral("none")));
    dir.writeRawName("bad\xFF.yml", "matches: []\n");
    const FileSet set = listActiveFolderSet(dir.path());
    EXPECT_TRUE(set.unreadable.isEmpty());
    QStringList names;
    for (const QString& path : set.files)
        names.append(mw::text::displayFileName(QDir(dir.path()).relativeFilePath(path)));
    EXPECT_EQ(names, (QStringList{"a.yml", "bad\\xFF.yml", "f.yml", "gone.yml", "s.yml", "z.yml"}));
    // files[1] is the non-UTF-8 name, and loading it shows that the listed path still opens the
    // file.
    EXPECT_TRUE(mw::yaml::loadYamlFile(set.files[1]).has_value());
}

// A folder that cannot be listed is named with the system's reason, never left out silently.
TEST(FileSets, FoldersThatCannotBeListedAreReported) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("plain.txt"), "x");
    const QString missing = dir.filePath(QStringLiteral("missing"));
    struct Case {
        QString folder;
        QString message;
    };
    const Case cases[] = {
        {missing, QStringLiteral("No such file or directory")},
        {file, QStringLiteral("Not a directory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // Both listing functions must report a bad folder the same way: no files, and one entry
        // with the native path and the system's message.
        for (const FileSet& set : {listActiveFolderSet(c.folder), listFolderTree(c.folder)}) {
            EXPECT_TRUE(set.files.isEmpty());
            ASSERT_EQ(set.unreadable.size(), 1);
            EXPECT_EQ(set.unreadable.front().path, QDir::toNativeSeparators(c.folder));
            EXPECT_EQ(set.unreadable.front().message, c.message);
        }
    }
    // The imported file list carries them into its report.
    const ImportedFileList imported = gatherImportedFileList(missing);
    // The missing folder counts as a folder error in the import report, not as a file error.
    EXPECT_EQ(imported.errors.folderCount(), 1);
    EXPECT_EQ(imported.errors.count(), 0);
}

// A deep tree is walked to its bottom, one look per folder (the speed is measured in the
// benchmarks); a link back up ends the walk.
TEST(FileSets, DeepTreesAreWalkedToTheBottom) {
    TempDir dir;
    QString relative;
    // Builds 300 nested "d" folders and puts the only match file at the bottom.
    for (int depth = 0; depth < 300; ++depth)
        relative += QStringLiteral("d/");
    dir.write(relative + QStringLiteral("deep.yml"), "matches: []\n");
    // "up" links from the bottom back to the root, so following it would start the walk over.
    dir.symlink(relative + QStringLiteral("up"), dir.path());
    const FileSet set = listFolderTree(dir.path());
    EXPECT_TRUE(set.unreadable.isEmpty());
    // Exactly one file is listed: the deep file, with no copy reached through the link.
    ASSERT_EQ(set.files.size(), 1);
    EXPECT_TRUE(set.files.front().endsWith(QStringLiteral("/d/deep.yml")));
}
