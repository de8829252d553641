// The window's views follow the active document: caption, the Yaml drop-down, Undo and Redo,
// the caret panel, the keyboard focus, and the enabling of the file commands.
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
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;
using namespace Qt::Literals::StringLiterals;

namespace {

// Makes the registry recompute first, so the result reflects the state at this moment and not the
// last refresh.
bool enabled(MainWindowHarness& h, const QString& id) {
    h.window->commands().updateEnabled();
    return h.window->commands().action(id)->isEnabled();
}

// Unlike enabled(), no refresh is forced, so this shows whether the window updated the action on
// its own.
bool yamlEnabled(MainWindowHarness& h) {
    return h.window->commands().action(u"miYaml"_s)->isEnabled();
}

} // namespace

TEST(ViewsInStep, CaptionAndYamlFollowSaveAsAndAFileOpenedAgain) {
    MainWindowHarness h;
    const QString notes = h.writeMatchFile(u"notes.md"_s, "# notes\n");
    const QString base = h.writeMatchFile(u"base.yml"_s);
    auto& docs = h.window->documents();

    h.trigger(u"miNew"_s);
    docs.active()->editor()->setText(u"matches:\n  - trigger: x\n"_s);
    const QString saved = h.dir.filePath(u"match/new.yml"_s);
    // Queues the answer to the next file dialog.
    h.prompts.fileNames = {saved};
    h.trigger(u"actSaveAs"_s);
    EXPECT_EQ(h.window->windowTitle(), u"Matchwright - "_s + saved);
    EXPECT_TRUE(yamlEnabled(h));

    const QString text = h.dir.filePath(u"match/new.txt"_s);
    h.prompts.fileNames = {text};
    h.trigger(u"actSaveAs"_s);
    EXPECT_EQ(h.window->windowTitle(), u"Matchwright - "_s + text);
    EXPECT_FALSE(yamlEnabled(h)) << "a .txt file has no Yaml commands";

    docs.openFile(base);
    docs.openFile(notes);
    EXPECT_FALSE(yamlEnabled(h));
    h.prompts.answers = {mw::gui::No}; // "File already open": keep the text
    docs.openFile(base);
    EXPECT_EQ(h.tabCaptions()[docs.set().activeIndex()], u"base.yml"_s);
    EXPECT_EQ(h.window->windowTitle(), u"Matchwright - "_s + base);
    EXPECT_TRUE(yamlEnabled(h));
    h.prompts.answers = {mw::gui::No};
    docs.openFile(notes);
    EXPECT_EQ(h.window->windowTitle(), u"Matchwright - "_s + notes);
    EXPECT_FALSE(yamlEnabled(h));
}

// Undo and Redo follow the active editor's history whatever widget has the focus, and a new tab
// brings its own empty history.
TEST(ViewsInStep, UndoAndRedoFollowTheUndoHistoryOfTheActiveEditor) {
    MainWindowHarness h;
    EXPECT_FALSE(enabled(h, u"ecUndo"_s));
    EXPECT_FALSE(enabled(h, u"ecRedo"_s));
    h.window->documents().openFile(h.writeMatchFile(u"a.yml"_s));
    EXPECT_FALSE(enabled(h, u"ecUndo"_s)) << "nothing to undo in a file just opened";
    EXPECT_FALSE(enabled(h, u"ecRedo"_s)) << "nothing to redo";

    QsciScintilla* editor = h.window->documents().active()->editor();
    editor->insertAt(u"# typed\n"_s, 0, 0);
    // The focus is elsewhere (a toolbar button was clicked): the history still counts.
    h.window->findChild<QListWidget*>()->setFocus();
    EXPECT_TRUE(enabled(h, u"ecUndo"_s));
    EXPECT_FALSE(enabled(h, u"ecRedo"_s));
    h.trigger(u"ecUndo"_s);
    // Undo brings back the default text that writeMatchFile wrote.
    EXPECT_EQ(editor->text(), u"matches: []\n"_s);
    EXPECT_FALSE(enabled(h, u"ecUndo"_s));
    EXPECT_TRUE(enabled(h, u"ecRedo"_s));
    h.trigger(u"ecRedo"_s);
    EXPECT_TRUE(editor->text().startsWith(u"# typed\n"_s));

    h.trigger(u"miNew"_s);
    EXPECT_FALSE(enabled(h, u"ecUndo"_s)) << "the new tab's history, not the previous tab's";
}

TEST(ViewsInStep, CaretPanelBelongsToTheActiveTab) {
    MainWindowHarness h;
    auto& docs = h.window->documents();
    docs.openFile(h.writeMatchFile(u"a.yml"_s, "matches:\n  - trigger: \":a\"\n    replace: A\n"));
    docs.active()->editor()->setCursorPosition(2, 4);
    // Lets the caret change reach the status bar before it is read.
    QApplication::processEvents();
    EXPECT_EQ(h.window->statusText(2), u"Caret at 3:5 Ins"_s);
    h.trigger(u"miNew"_s);
    EXPECT_EQ(h.window->statusText(2), u"Caret at 1:1 Ins"_s);
    // Going back to the first tab brings back that tab's caret, not the last one shown.
    docs.tabWidget()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(h.window->statusText(2), u"Caret at 3:5 Ins"_s);
    h.window->documents().openFile(h.writeMatchFile(u"b.yml"_s));
    EXPECT_EQ(h.window->statusText(2), u"Caret at 1:1 Ins"_s);
}

// A double-click in the file list, a find result and a recent files entry must each leave the
// focus in the opened tab's editor.
TEST(ViewsInStep, AnOpenedFileHasTheKeyboardFocus) {
    MainWindowHarness h;
    h.writeMatchFile(u"a.yml"_s, "matches: [hello]\n");
    h.writeMatchFile(u"b.yml"_s, "matches: [hello]\n");
    h.window->folders().refreshFileList();
    // The window is made active so the focus can move to its widgets at all.
    QApplication::setActiveWindow(h.window.get());
    auto focusIsIn = [&h] {
        QApplication::processEvents();
        const auto* active = h.window->documents().active();
        return active != nullptr && QApplication::focusWidget() == active->editor();
    };

    QListWidget* files = h.window->fileList().list();
    files->setFocus();
    Q_EMIT files->itemDoubleClicked(files->findItems(u"a.yml"_s, Qt::MatchExactly).front());
    EXPECT_TRUE(focusIsIn()) << "from the file list";

    auto& find = h.window->findPanel();
    find.setFindText(u"hello"_s);
    find.search(u"hello"_s);
    find.results()->setFocus();
    find.openResult(find.results()->findItems(u"b.yml"_s, Qt::MatchExactly).front());
    EXPECT_TRUE(focusIsIn()) << "from the find results";

    h.trigger(u"actCloseAll"_s);
    files->setFocus();
    // After Close all, the first recent entry is b.yml, the file opened last.
    h.trigger(u"miMRUFile1"_s);
    EXPECT_EQ(h.tabCaptions(), QStringList{u"b.yml"_s});
    EXPECT_TRUE(focusIsIn()) << "from the recent files";
}

// File info needs a saved .yml tab. The recent files submenu is enabled only while it has entries,
// and clearing it disables it again.
TEST(ViewsInStep, FileInfoOnlyForSavedYamlTabsAndReopenRecentOnlyWithEntries) {
    MainWindowHarness h;
    auto* recent = h.window->menuBar()->findChild<QMenu*>(u"miMRUFile"_s);
    ASSERT_NE(recent, nullptr);
    EXPECT_FALSE(recent->menuAction()->isEnabled()) << "an empty recent files list";
    EXPECT_FALSE(enabled(h, u"iFileInfo"_s));
    h.trigger(u"miNew"_s);
    EXPECT_FALSE(enabled(h, u"iFileInfo"_s)) << "an untitled tab";
    h.window->documents().openFile(h.writeMatchFile(u"notes.md"_s, "# x\n"));
    EXPECT_FALSE(enabled(h, u"iFileInfo"_s)) << "not a .yml file";
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    h.window->documents().openFile(h.writeMatchFile(u"a.yml"_s));
    EXPECT_TRUE(enabled(h, u"iFileInfo"_s));
    h.trigger(u"miMRUClear"_s);
    EXPECT_FALSE(recent->menuAction()->isEnabled());
}

TEST(ViewsInStep, AFailedPortableCheckChangesNothing) {
    MainWindowHarness h;
    // Only the install config root is set; the second location is left empty.
    const mw::workspace::EspansoLocations where{h.dir.filePath(u"config"_s), QString()};
    h.window->folders().setLocations(where);
    // A package in the packages folder lets the install default check succeed and tick its item.
    h.dir.write(u"config/espanso/match/packages/demo/package.yml"_s, "matches: []\n");
    h.trigger(u"miInstDef"_s);
    ASSERT_TRUE(h.window->commands().action(u"miInstDef"_s)->isChecked());
    const QString settingsBefore = h.settingsText();
    const QString folderBefore = h.window->activeFolder();

    // Each portable choice fails here: it shows the error and leaves the ticks, both folders and
    // the settings file as they were.
    for (const QString& id : {u"miPortDef"_s, u"miPortCfg"_s}) {
        SCOPED_TRACE(id.toStdString());
        h.trigger(id); // no portable Espanso runs here
        EXPECT_EQ(h.prompts.titles().back(), u"Portable check error"_s);
        EXPECT_FALSE(h.window->commands().action(id)->isChecked());
        EXPECT_TRUE(h.window->commands().action(u"miInstDef"_s)->isChecked());
        EXPECT_EQ(h.window->activeFolder(), folderBefore);
        EXPECT_EQ(h.window->packagesFolder(), where.installPackagesFolder());
        EXPECT_EQ(h.settingsText(), settingsBefore);
    }
}

// A failing file manager leaves currentEditor set; the second attempt succeeds and clears it. The
// count of 2 shows that the failed call was recorded too.
TEST(ViewsInStep, ShowInFolderForgetsTheCurrentEditorOnlyOnSuccess) {
    MainWindowHarness h;
    h.window->documents().openFile(h.writeMatchFile(u"a.yml"_s));
    ASSERT_NE(h.window->currentEditor(), nullptr);
    h.prompts.fileManagerFails = true;
    h.trigger(u"iShowInFolder"_s);
    EXPECT_NE(h.window->currentEditor(), nullptr);
    h.prompts.fileManagerFails = false;
    h.trigger(u"iShowInFolder"_s);
    EXPECT_EQ(h.prompts.shownInFileManager.size(), 2);
    EXPECT_EQ(h.window->currentEditor(), nullptr);
}
