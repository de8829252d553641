/*
 * Checks the helpers behind the match file list and its menus: listing and ordering .yml files,
 * the enable toggle and rename plans, the copied list text, favorites kept in an ini section, and
 * the packages tree. Each is a free function or small class tried on a temporary folder or ini,
 * with nothing shared between tests.
 */
#include "core/workspace/MatchFileList.h"
#include "core/settings/IniFile.h"
#include "core/workspace/Favorites.h"
#include "core/workspace/PackagesTree.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <gtest/gtest.h>

using namespace mw;
using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;

TEST(MatchFileList, OnlyYmlFilesOfTheFolderInLocaleOrder) {
    TempDir dir;
    for (const char* name : {"b.yml", "A.yml", "notes.txt", "_c.yml", "base.yml~", "sub/d.yml"})
        dir.write(QString::fromLatin1(name), "x");
    dir.mkdir(u"folder.yml"_s);
    // Only .yml files directly in the folder count, not a folder named like one, a backup or a
    // .txt file; _c.yml sorts before A.yml, and A.yml before b.yml.
    EXPECT_EQ(workspace::listMatchFileNames(dir.path()),
              (QStringList{u"_c.yml"_s, u"A.yml"_s, u"b.yml"_s}));
    // A missing folder gives an empty list.
    EXPECT_TRUE(workspace::listMatchFileNames(dir.filePath(u"missing"_s)).isEmpty());
}

TEST(MatchFileList, ToggleAndRenamePlans) {
    EXPECT_EQ(workspace::toggledPrefixName(u"base.yml"_s), u"_base.yml"_s);
    EXPECT_EQ(workspace::toggledPrefixName(u"_base.yml"_s), u"base.yml"_s);
    // A leading underscore means disabled; any other text, even the no-files hint, gets the
    // disable caption.
    EXPECT_EQ(workspace::toggleCaption(u"_base.yml"_s), u"Enable file by removing _ prefix"_s);
    EXPECT_EQ(workspace::toggleCaption(u"There are no YML files"_s),
              u"Disable file by adding _ prefix"_s);

    TempDir dir;
    dir.write(u"base.yml"_s, "x");
    dir.write(u"other.yml"_s, "x");
    using Outcome = workspace::RenamePlan::Outcome;
    struct Case {
        QString answer;
        Outcome outcome;
        QString newName;
    };
    // Answers are trimmed and get .yml appended. The current name is a move, another existing file
    // a duplicate, and a blank answer cancels with no new name.
    for (const Case& c : {Case{u"  new \t"_s, Outcome::Move, u"new.yml"_s},
                          Case{u"base"_s, Outcome::Move, u"base.yml"_s},
                          Case{u"other"_s, Outcome::Duplicate, u"other.yml"_s},
                          Case{u"  "_s, Outcome::Cancelled, QString()}}) {
        const auto plan = workspace::planRename(dir.path(), u"base.yml"_s, c.answer);
        EXPECT_EQ(plan.outcome, c.outcome) << c.answer.toStdString();
        EXPECT_EQ(plan.newName, c.newName);
    }
    // Only the final .yml is removed, so inner dots stay; the rename still builds x.yml from the
    // answer alone.
    EXPECT_EQ(workspace::baseNameOf(u"my.file.yml"_s), u"my.file"_s);
    EXPECT_EQ(workspace::planRename(dir.path(), u"my.file.yml"_s, u"x"_s).newName, u"x.yml"_s);
}

TEST(MatchFileList, CopiedListTexts) {
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 7));
    // Formatted the way the list text must show it, in the system locale, so the expectation holds
    // in any locale.
    const QString day = QLocale::system().toString(at.date(), u"ddd d MMM yyyy"_s);
    // With no files the two hint rows fill the list, and the text ends without a line end.
    EXPECT_EQ(workspace::fileListText(u"/m"_s, workspace::noFilesHintRows(), false, at),
              u"List generated on:\r\n"_s + day +
                  u" at 09:07\r\nActive folder:\r\n/m\r\nYML files in folder:\r\n"
                  u"There are no YML files\r\nin the active folder!"_s);
    TempDir dir;
    dir.write(u"a.yml"_s, "x");
    dir.write(u"s/b.yml"_s, "x");
    dir.write(u"s/c.txt"_s, "x");
    // Subfolders are searched too, keeping only the two .yml files.
    const QStringList tree = workspace::matchFilesInTree(dir.path());
    EXPECT_EQ(tree.size(), 2);
    const QString text = workspace::fileListText(dir.path(), tree, true, at);
    EXPECT_TRUE(text.contains(u"Active folder plus subfolders from:\r\n"_s + dir.path()));
    EXPECT_TRUE(text.contains(dir.filePath(u"s/b.yml"_s)));
    EXPECT_FALSE(text.endsWith(u"\r\n"_s));
}

TEST(Favorites, StoredFormRemovalOfTheLastEqualEntryAndSort) {
    settings::IniFile ini;
    ini.writeText(u"Favorites"_s, u"Stale"_s, u"1"_s);
    workspace::Favorites favorites;
    favorites.setEntries({u"/b"_s, u"/a"_s, u"/b"_s});
    // Storing replaces the whole section, dropping the stale key, and writes the count and then
    // every entry, duplicates included.
    favorites.store(ini);
    EXPECT_EQ(ini.sectionLines(u"Favorites"_s),
              (QStringList{u"Favorites_Count=3"_s, u"Favorite0=/b"_s, u"Favorite1=/a"_s,
                           u"Favorite2=/b"_s}));
    workspace::Favorites loaded;
    loaded.load(ini);
    EXPECT_EQ(loaded.entries(), favorites.entries());
    ini.writeText(u"Favorites"_s, u"Favorite2"_s, u"/c"_s);
    loaded.load(ini);
    // With Favorite2 overwritten the list is /b, /a, /c, so removing /b leaves /a and /c; an
    // absent entry returns false.
    EXPECT_TRUE(loaded.removeLast(u"/b"_s));
    EXPECT_EQ(loaded.entries(), (QStringList{u"/a"_s, u"/c"_s}));
    EXPECT_FALSE(loaded.removeLast(u"/zz"_s));
    // Order ignores case: /C comes after /b, which plain byte order would not give.
    EXPECT_EQ(workspace::sortedFavorites({u"/b"_s, u"/C"_s, u"/a"_s}),
              (QStringList{u"/a"_s, u"/b"_s, u"/C"_s}));
}

TEST(PackagesTree, FoldersAsSubmenusAndYmlMdFiles) {
    TempDir dir;
    dir.write(u"zeta/package.yml"_s, "x");
    dir.write(u"zeta/README.md"_s, "x");
    dir.write(u"zeta/_manifest.yml"_s, "x");
    dir.write(u"Alpha/package.yml"_s, "x");
    dir.write(u"empty/notes.txt"_s, "x");
    dir.write(u"top.md"_s, "x");
    // Folders come first in case-insensitive order, then top-level .md files. The folder holding
    // only a .txt file is left out, and each folder lists its .yml and .md files.
    const auto tree = workspace::listPackagesTree(dir.path());
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].name, u"Alpha"_s);
    EXPECT_TRUE(tree[0].isFolder);
    EXPECT_EQ(tree[1].name, u"zeta"_s);
    ASSERT_EQ(tree[1].children.size(), 3u);
    EXPECT_EQ(tree[1].children[0].name, u"_manifest.yml"_s);
    EXPECT_EQ(tree[2].name, u"top.md"_s);
    EXPECT_EQ(tree[2].path, dir.filePath(u"top.md"_s));
}
