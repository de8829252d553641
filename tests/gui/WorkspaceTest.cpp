/*
 * Tests the file list panel, folder choices, favorites, the watch on open files and the find
 * panel, each through the main window harness with the user's answers queued in h.prompts. Files
 * are written under the harness's match folder with fileIn, then picked up by a restart or by
 * refreshFileList. select and popFile stand for clicking a row and an entry of its context menu.
 * Outcomes are read from list captions, status bar texts, tab captions, the prompts that were
 * shown and the settings text.
 */
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/workspace/FileListPanel.h"
#include "gui/workspace/FindPanel.h"
#include "gui/workspace/FolderController.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::gui::PromptButton;
using mw::test::MainWindowHarness;
using namespace Qt::Literals::StringLiterals;

namespace {

// Writes under match/ in the harness's folder and returns the full path; the default text is an
// empty match list.
QString fileIn(MainWindowHarness& h, const QString& name,
               const QByteArray& text = "matches: []\n") {
    return h.dir.write(u"match/"_s + name, text);
}

// Exactly one row may carry the caption. A failed ASSERT here ends only this helper, not the
// calling test. Both the current item and the selection are set.
void select(MainWindowHarness& h, const QString& caption) {
    QListWidget* list = h.window->fileList().list();
    const auto found = list->findItems(caption, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << caption.toStdString();
    list->setCurrentItem(found.front());
    found.front()->setSelected(true);
}

// prepareMenu must succeed before the menu's actions are looked up by object name. processEvents
// lets queued work from the action finish before the test checks its effects.
void popFile(MainWindowHarness& h, const char* id) {
    ASSERT_TRUE(h.window->fileList().prepareMenu());
    auto* action = h.window->fileList().menu()->findChild<QAction*>(QString::fromLatin1(id));
    ASSERT_NE(action, nullptr) << id;
    action->trigger();
    QApplication::processEvents();
}

QStringList rows(MainWindowHarness& h) {
    return h.window->fileList().captions();
}

} // namespace

// With no .yml files the list shows two hint rows and a count of 0. notes.txt is neither listed
// nor counted.
TEST(FileList, RowsInLocaleOrderCountAndEmptyFolderHint) {
    MainWindowHarness h;
    EXPECT_EQ(rows(h), (QStringList{u"There are no YML files"_s, u"in the active folder!"_s}));
    EXPECT_EQ(h.window->statusText(1), u"YML file count = 0"_s);
    // A hint row opens nothing and offers the toggle as "Disable".
    select(h, u"There are no YML files"_s);
    // Double-clicking a hint row opens no tab.
    emit h.window->fileList().list()->itemDoubleClicked(h.window->fileList().list()->item(0));
    EXPECT_EQ(h.window->documents().count(), 0);
    ASSERT_TRUE(h.window->fileList().prepareMenu());
    EXPECT_EQ(h.window->fileList().menu()->findChild<QAction*>(u"iFileTgl"_s)->text(),
              u"Disable file by adding _ prefix"_s);

    fileIn(h, u"b.yml"_s);
    fileIn(h, u"A.yml"_s);
    fileIn(h, u"notes.txt"_s);
    // restart rereads the folder, which picks up the files written after start.
    h.restart();
    EXPECT_EQ(rows(h), (QStringList{u"A.yml"_s, u"b.yml"_s}));
    EXPECT_EQ(h.window->statusText(1), u"YML file count = 2"_s);
    // Row 1 is b.yml in sorted order.
    emit h.window->fileList().list()->itemDoubleClicked(h.window->fileList().list()->item(1));
    EXPECT_EQ(h.tabCaptions(), (QStringList{u"b.yml"_s}));
}

TEST(FileList, ToggleRenameAndTheirMessages) {
    MainWindowHarness h;
    fileIn(h, u"base.yml"_s);
    fileIn(h, u"other.yml"_s);
    h.window->folders().refreshFileList();

    // Toggle adds a leading _ to the file name and removes it again; the menu caption follows the
    // selected row.
    select(h, u"base.yml"_s);
    popFile(h, "iFileTgl");
    EXPECT_TRUE(QFileInfo::exists(h.matchFolder() + u"/_base.yml"_s));
    h.window->folders().refreshFileList();
    select(h, u"_base.yml"_s);
    ASSERT_TRUE(h.window->fileList().prepareMenu());
    EXPECT_EQ(h.window->fileList().menu()->findChild<QAction*>(u"iFileTgl"_s)->text(),
              u"Enable file by removing _ prefix"_s);
    popFile(h, "iFileTgl");
    EXPECT_TRUE(QFileInfo::exists(h.matchFolder() + u"/base.yml"_s));
    h.window->folders().refreshFileList();

    select(h, u"base.yml"_s);
    // One name for each of three renames. "other" collides with other.yml. "base" is the current
    // name and raises no duplicate message. "  new " is trimmed and yields new.yml.
    h.prompts.texts = {u"other"_s, u"base"_s, u"  new "_s};
    popFile(h, "iFileRen");
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"Duplicate filename"_s}));
    EXPECT_EQ(h.prompts.questions[0].text, u"A file with this name already exists"_s);
    popFile(h, "iFileRen"); // the same name: no duplicate
    EXPECT_EQ(h.prompts.questions.size(), 1u);
    popFile(h, "iFileRen");
    EXPECT_TRUE(QFileInfo::exists(h.matchFolder() + u"/new.yml"_s));
    EXPECT_TRUE(rows(h).contains(u"new.yml"_s));
}

TEST(FileList, DeleteAsksTwiceForAModifiedTabAndClosesAnUnmodifiedOne) {
    MainWindowHarness h;
    const QString path = fileIn(h, u"base.yml"_s);
    h.window->folders().refreshFileList();
    auto* document = h.window->documents().openFile(path);
    ASSERT_NE(document, nullptr);
    document->editor()->append(u"# edit\n"_s);

    select(h, u"base.yml"_s);
    // Yes to deleting, then No to the unsaved-changes warning, keeps both the file and the tab.
    h.prompts.answers = {mw::gui::Yes, mw::gui::No};
    popFile(h, "iFileDel");
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"Confirm delete"_s, u"Unsaved file"_s}));
    EXPECT_EQ(h.prompts.questions[0].text, u"Do you want to delete base.yml?"_s);
    EXPECT_EQ(h.prompts.questions[1].text, u"File base.yml is open with unsaved changes\r\n"
                                           u"Do you still want to delete it and lose changes?"_s);
    EXPECT_EQ(h.prompts.questions[1].icon, mw::gui::PromptIcon::Warning);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(h.window->documents().count(), 1);

    // Once the tab is unmodified there is one confirmation, then the file is deleted and its tab
    // closed.
    document->setModified(false);
    h.prompts.questions.clear();
    h.prompts.answers = {mw::gui::Yes};
    popFile(h, "iFileDel");
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"Confirm delete"_s}));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(h.window->documents().count(), 0);
    // A rescan after the program's own delete must not add a prompt.
    h.window->folders().watch().rescan();
    QApplication::processEvents();
    EXPECT_EQ(h.prompts.questions.size(), 1u); // our own delete raises no "File deleted"
}

TEST(FileList, CopyFileListOfAnEmptyFolder) {
    MainWindowHarness h;
    select(h, u"in the active folder!"_s);
    // Answering No to the folder-level question still copies the list. The clipboard ends with the
    // active folder and the two hint rows, joined by CR LF.
    h.prompts.answers = {mw::gui::No};
    popFile(h, "iFileList");
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"Confirm folder level"_s, u"Clipboard updated"_s}));
    EXPECT_TRUE(h.prompts.clipboard.startsWith(u"List generated on:\r\n"_s));
    EXPECT_TRUE(h.prompts.clipboard.endsWith(u"Active folder:\r\n"_s + h.matchFolder() +
                                             u"\r\nYML files in folder:\r\n"
                                             u"There are no YML files\r\nin the active folder!"_s));
}

TEST(Folders, AnyFolderChecksWritabilityAndRecentFoldersThatVanished) {
    MainWindowHarness h;
    const QString taken = h.dir.mkdir(u"taken"_s);
    // The only thing placed in taken is an existing chk.tmp, and that is enough for the
    // writability check to refuse the folder.
    h.dir.write(u"taken/chk.tmp"_s, "");
    const QString other = h.dir.mkdir(u"other"_s);
    h.dir.write(u"other/x.yml"_s, "matches: []\n");

    h.prompts.fileNames = {taken};
    h.trigger(u"miAnyFlr"_s);
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"Folder not writeable"_s}));
    EXPECT_EQ(h.prompts.questions[0].text,
              u"Selected folder is not writeable\r\nPlease select a different folder"_s);
    EXPECT_EQ(h.window->activeFolder(), h.matchFolder());

    h.prompts.fileNames = {other};
    h.trigger(u"miAnyFlr"_s);
    EXPECT_EQ(h.window->activeFolder(), other);
    EXPECT_EQ(rows(h), (QStringList{u"x.yml"_s}));
    EXPECT_EQ(h.window->statusText(0), u"Active folder = "_s + other);
    EXPECT_EQ(h.window->statusText(1), u"YML file count = 1"_s);
    EXPECT_TRUE(h.settingsText().contains(u"ActiveFolder="_s + other));
    EXPECT_EQ(h.window->folders().recentFolders().entries(), (QStringList{other}));

    // Recent folders survive a restart; one that vanished is dropped with a message.
    h.restart();
    EXPECT_EQ(h.window->activeFolder(), other);
    EXPECT_EQ(h.window->commands().action(u"miMRUFlr1"_s)->text(), other);
    // With one recent folder, only the first slot is visible.
    EXPECT_FALSE(h.window->commands().action(u"miMRUFlr2"_s)->isVisible());
    QDir(other).removeRecursively();
    h.prompts.questions.clear();
    h.trigger(u"miMRUFlr1"_s);
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"Recent folder not found"_s}));
    EXPECT_TRUE(h.window->folders().recentFolders().isEmpty());
    // With the list empty, trigger reports that the clear command did not run.
    EXPECT_FALSE(h.trigger(u"miMRUFlrClear"_s));
}

TEST(Folders, PortableWithoutEspansoAndOpenFolderErrors) {
    MainWindowHarness h;
    // No portable instance runs in the test, so the portable default fails with a message and the
    // active folder stays.
    h.trigger(u"miPortDef"_s);
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"Portable check error"_s}));
    EXPECT_EQ(h.prompts.questions[0].text,
              u"Portable Espanso is not running\r\nCannot check for portable folder"_s);
    EXPECT_EQ(h.window->activeFolder(), h.matchFolder());

    h.trigger(u"miOpenFlr"_s);
    EXPECT_EQ(h.prompts.openedUrls.size(), 1);
    // Opening the folder worked once; after the folder is removed, the same command reports an
    // error.
    QDir(h.matchFolder()).removeRecursively();
    h.trigger(u"miOpenFlr"_s);
    EXPECT_EQ(h.prompts.titles().back(), u"Active folder error"_s);
}

TEST(Folders, InstallDefaultFolderAndPackagesRootChecks) {
    MainWindowHarness h;
    mw::workspace::EspansoLocations where{h.dir.filePath(u"config"_s), QString()};
    h.window->folders().setLocations(where);
    // With only match/ under the config root, the default folder is still made active, but the
    // packages folder is missing, so the item is not ticked.
    h.dir.mkdir(u"config/espanso/match"_s);
    h.trigger(u"miInstDef"_s);
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"Subfolder not found"_s}));
    EXPECT_EQ(h.prompts.questions[0].text,
              u"Default folder set as active folder\r\nMatching packages folder not found"_s);
    EXPECT_EQ(h.window->activeFolder(), where.installDefaultFolder());
    EXPECT_FALSE(h.window->commands().action(u"miInstDef"_s)->isChecked());

    // Once a package exists, the item is ticked, the packages folder is stored, and the package is
    // listed last in mPkg.
    h.dir.write(u"config/espanso/match/packages/demo/package.yml"_s, "matches: []\n");
    h.trigger(u"miInstDef"_s);
    EXPECT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_TRUE(h.window->commands().action(u"miInstDef"_s)->isChecked());
    EXPECT_EQ(h.window->packagesFolder(), where.installPackagesFolder());
    EXPECT_TRUE(h.settingsText().contains(u"PkgFolder="_s + where.installPackagesFolder()));
    auto* pkg = h.window->menuBar()->findChild<QMenu*>(u"mPkg"_s);
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->actions().back()->text(), u"demo"_s);

    // Two folder picks: a folder named Packages is accepted, while one named pkg is refused and
    // clears the packages folder along with its stored setting.
    const QString capital = h.dir.mkdir(u"x/Packages"_s);
    const QString pkgDir = h.dir.mkdir(u"x/pkg"_s);
    h.prompts.fileNames = {capital, pkgDir};
    h.trigger(u"miFlrPkgSel"_s);
    EXPECT_EQ(h.window->packagesFolder(), capital);
    EXPECT_TRUE(h.window->commands().action(u"miPkgReload"_s)->isVisible());
    h.trigger(u"miFlrPkgSel"_s);
    EXPECT_EQ(h.prompts.titles().back(), u"Folder selection error"_s);
    EXPECT_EQ(h.window->packagesFolder(), QString());
    EXPECT_FALSE(h.window->commands().action(u"miPkgReload"_s)->isVisible());
    EXPECT_FALSE(h.settingsText().contains(u"PkgFolder="_s));
}

TEST(Folders, FavoritesOpenFilesSwitchFoldersAndDropVanishedEntries) {
    mw::test::TempDir places;
    const QString file = places.write(u"fav.yml"_s, "matches: []\n");
    const QString folder = places.mkdir(u"favfolder"_s);
    // Three favorites: a file opens in a tab, a folder becomes the active folder, and a missing
    // path gives a message and is removed, so closing stores a count of 2.
    MainWindowHarness h("[Favorites]\nFavorites_Count=3\nFavorite0=" + file.toUtf8() +
                        "\nFavorite1=" + folder.toUtf8() + "\nFavorite2=/gone/away\n");
    ASSERT_EQ(h.window->folders().favorites().entries().size(), 3);
    h.window->folders().chooseFavorite(0);
    EXPECT_EQ(h.tabCaptions(), (QStringList{u"fav.yml"_s}));
    h.window->folders().chooseFavorite(1);
    EXPECT_EQ(h.window->activeFolder(), folder);
    h.window->folders().chooseFavorite(2);
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"Favorite not found"_s}));
    EXPECT_EQ(h.window->folders().favorites().entries(), (QStringList{file, folder}));
    h.window->close();
    EXPECT_TRUE(h.settingsText().contains(u"Favorites_Count=2"_s));
}

TEST(Watch, OutsideChangesToOpenFiles) {
    MainWindowHarness h;
    const QString a = fileIn(h, u"a.yml"_s, "matches: []\n");
    const QString b = fileIn(h, u"b.yml"_s, "matches: []\n");
    h.restart();
    auto& folders = h.window->folders();
    // Puts the watcher's clock 60 s ahead. Without it, a change made just after opening is only
    // recorded and not asked about, as AFreshFileIsNotAskedAbout shows.
    folders.setClock([] { return QDateTime::currentDateTime().addSecs(60); });
    ASSERT_NE(h.window->documents().openFile(b), nullptr);
    ASSERT_NE(h.window->documents().openFile(a), nullptr);

    // The active tab's file, replaced by another program: asked once, Yes reloads.
    h.dir.write(u"match/.a.tmp"_s, "# from outside\n");
    QFile::remove(a);
    QFile::rename(h.dir.filePath(u"match/.a.tmp"_s), a);
    h.prompts.answers = {mw::gui::Yes};
    // Two rescans lead to one question, because the second finds no new change.
    folders.watch().rescan();
    folders.watch().rescan();
    QApplication::processEvents();
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"File modified"_s}));
    EXPECT_EQ(h.prompts.questions[0].text,
              u"An open file has been modified:\r\na.yml\r\nDo you want to reload it?"_s);
    EXPECT_EQ(h.window->documents().active()->text(), u"# from outside\n"_s);

    // Another tab's file: no question until that tab is activated.
    h.prompts.questions.clear();
    h.dir.write(u"match/b.yml"_s, "# b changed elsewhere\n");
    folders.watch().rescan();
    EXPECT_TRUE(h.prompts.questions.empty());
    // The change to the inactive tab's file waits in modifiedFiles until tab 0, b.yml, opened
    // first, is activated.
    EXPECT_EQ(folders.modifiedFiles(), (QStringList{b}));
    h.prompts.answers = {mw::gui::Yes};
    h.window->documents().tabWidget()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"File modified"_s}));
    EXPECT_EQ(h.window->documents().active()->text(), u"# b changed elsewhere\n"_s);
    EXPECT_TRUE(folders.modifiedFiles().isEmpty());

    // Our own save raises nothing.
    h.prompts.questions.clear();
    h.window->documents().active()->editor()->append(u"# ours\n"_s);
    h.trigger(u"actSave"_s);
    folders.watch().rescan();
    QApplication::processEvents();
    EXPECT_TRUE(h.prompts.questions.empty());

    // Deleted outside: warned, the tab stays.
    QFile::remove(b);
    folders.watch().rescan();
    QApplication::processEvents();
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"File deleted"_s}));
    EXPECT_EQ(h.prompts.questions[0].text, u"An open file has been deleted externally:\r\nb.yml\r\n"
                                           u"To keep any changes save to a new file"_s);
    EXPECT_EQ(h.window->documents().count(), 2);
    EXPECT_EQ(rows(h), (QStringList{u"a.yml"_s}));
}

// A file open from outside the active folder is watched too, with the same questions.
TEST(Watch, OpenFilesOutsideTheActiveFolder) {
    MainWindowHarness h;
    const QString a = fileIn(h, u"a.yml"_s, "matches: []\n");
    const QString x = h.dir.write(u"elsewhere/x.yml"_s, "matches: []\n");
    h.restart();
    auto& folders = h.window->folders();
    folders.setClock([] { return QDateTime::currentDateTime().addSecs(60); });
    ASSERT_NE(h.window->documents().openFile(x), nullptr);
    // Opening x.yml adds its folder to outsideWatch, which is rescanned apart from the active
    // folder's watch.
    EXPECT_EQ(folders.outsideWatch().folders(), (QStringList{h.dir.filePath(u"elsewhere"_s)}));

    // The active tab: asked at once.
    h.dir.write(u"elsewhere/x.yml"_s, "# x from outside\n");
    h.prompts.answers = {mw::gui::Yes};
    folders.outsideWatch().rescan();
    QApplication::processEvents();
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"File modified"_s}));
    EXPECT_EQ(h.window->documents().active()->text(), u"# x from outside\n"_s);

    // Another tab: asked when it is activated; our own save raises nothing.
    ASSERT_NE(h.window->documents().openFile(a), nullptr);
    h.prompts.questions.clear();
    h.dir.write(u"elsewhere/x.yml"_s, "# x again\n");
    folders.outsideWatch().rescan();
    QApplication::processEvents();
    EXPECT_TRUE(h.prompts.questions.empty());
    h.prompts.answers = {mw::gui::Yes};
    h.window->documents().tabWidget()->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"File modified"_s}));
    EXPECT_EQ(h.window->documents().active()->text(), u"# x again\n"_s);
    h.prompts.questions.clear();
    h.window->documents().active()->editor()->append(u"# ours\n"_s);
    h.trigger(u"actSave"_s);
    folders.outsideWatch().rescan();
    QApplication::processEvents();
    EXPECT_TRUE(h.prompts.questions.empty());
}

TEST(Watch, AFreshFileIsNotAskedAbout) {
    MainWindowHarness h;
    const QString a = fileIn(h, u"a.yml"_s);
    h.restart();
    ASSERT_NE(h.window->documents().openFile(a), nullptr);
    // Without a moved clock, a change right after opening raises no question, though it is still
    // recorded as modified.
    h.dir.write(u"match/a.yml"_s, "# changed at once\n");
    h.window->folders().watch().rescan();
    EXPECT_TRUE(h.prompts.questions.empty());
    EXPECT_EQ(h.window->folders().modifiedFiles(), (QStringList{a}));
}

TEST(FindPanel, StartSwitchOuterSpaceQuestionAndOpeningAtTheHit) {
    MainWindowHarness h;
    fileIn(h, u"a.yml"_s, "x: say Hello\n");
    fileIn(h, u"b.yml"_s, "x: hello there\n");
    fileIn(h, u"c.yml"_s, "x: category\n");
    fileIn(h, u"base.yml~"_s, "hello\n");
    // Started with -FEM hello, the search runs at start and opens no tab. It matches Hello in
    // a.yml regardless of case and leaves out base.yml~.
    h.restart({u"-FEM"_s, u"hello"_s});
    auto& find = h.window->findPanel();
    auto captions = [&find] {
        QStringList list;
        for (int i = 0; i < find.results()->count(); ++i)
            list.append(find.results()->item(i)->text());
        return list;
    };
    EXPECT_EQ(captions(), (QStringList{u"a.yml"_s, u"b.yml"_s}));
    EXPECT_EQ(h.window->documents().count(), 0);

    // A leading space raises a question. With No queued, the search runs on the text as typed, and
    // " cat" matches the space and start of "category" in c.yml. With whole words ticked, nothing
    // matches.
    find.setFindText(u" cat"_s);
    h.prompts.answers = {mw::gui::No};
    find.find();
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"Leading or trailing space detected"_s}));
    EXPECT_EQ(captions(), (QStringList{u"c.yml"_s}));
    h.window->findChild<QCheckBox*>(u"ChkBoxWord"_s)->setChecked(true);
    h.prompts.answers = {mw::gui::No};
    find.find();
    EXPECT_TRUE(captions().isEmpty());

    find.clear();
    find.setFindText(u"hello"_s);
    find.search(u"hello"_s);
    // Opening a result selects the hit as it is spelled in the file, Hello and not hello.
    find.openResult(find.results()->item(0));
    ASSERT_EQ(h.tabCaptions(), (QStringList{u"a.yml"_s}));
    EXPECT_EQ(h.window->documents().active()->editor()->selectedText(), u"Hello"_s);
}
