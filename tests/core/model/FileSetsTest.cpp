#include "core/model/FileSets.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mw::model;
using mw::test::TempDir;

namespace {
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
    dir.mkdir(QStringLiteral("folder.yml"));

    EXPECT_EQ(relativeTo(dir.path(), activeFolderSet(dir.path())),
              (QStringList{"A.yml", "b.yml", "c.YML", "d.yml"}));
    EXPECT_EQ(relativeTo(dir.path(), folderTree(dir.path())),
              (QStringList{"A.yml", "b.yml", "c.YML", "d.yml", "packages/p/_manifest.yml",
                           "packages/p/package.yml", "sub/deep/y.yml", "sub/x.yml"}));
    EXPECT_EQ(relativeTo(dir.path(), packageDefinitionFiles(dir.path())),
              (QStringList{"packages/p/package.yml"}));
}

TEST(FileSets, SymlinkCycleEnds) {
    TempDir dir;
    dir.write(QStringLiteral("sub/a.yml"), "a: 1\n");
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

    const ImportedFileList list = gatherImportedFileList(folder);
    EXPECT_EQ(list.gathered, (QStringList{QStringLiteral("C:\\data\\x.yml"), QDir::cleanPath(extra),
                                          QStringLiteral("C:\\DATA\\x.yml"),
                                          QDir::cleanPath(folder + QStringLiteral("/a.yml"))}));
    EXPECT_EQ(list.files().size(), 3 + 4);
    ASSERT_EQ(list.errors.count(), 1);
    EXPECT_TRUE(list.errors.entries().front().contains(QStringLiteral("c.yml")));
    EXPECT_EQ(list.errors.statusLine(),
              QStringLiteral("YAML parser error encountered in imported file"));
}
