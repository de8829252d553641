/*
 * Exercises the main window's shell through MainWindowHarness. It covers layout and status texts,
 * untitled numbering, close and save prompts, tab sorting and closing, read-only runs, open
 * requests, settings written at exit, themes, toolbar styles and the error report. Prompts are
 * scripted, so each test sets the answers it needs before the call that asks, then checks the
 * recorded questions. Files are written into the harness's match folder, and restart stands in for
 * quitting and starting again on the same settings file.
 */
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/AppearanceController.h"
#include "gui/shell/ErrorWindow.h"
#include "support/Printers.h"

#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::gui::PromptButton;
using mw::test::MainWindowHarness;

namespace {
// Writes a file into the match folder, by default an empty match list, and returns its full path.
QString fileIn(MainWindowHarness& h, const QString& name,
               const QByteArray& text = "matches: []\n") {
    return h.dir.write(QStringLiteral("match/") + name, text);
}
} // namespace

TEST(MainWindow, StartsWithLayoutCaptionAndStatusTexts) {
    MainWindowHarness h;
    auto& w = *h.window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Matchwright"));
    EXPECT_GE(w.minimumWidth(), 824);
    EXPECT_GE(w.minimumHeight(), 618);
    for (const char* name : {"TBMain", "TBSub", "PnlLt", "PgCtrlFile", "PgCtrlEdit", "TBError",
                             "PopError", "TBtnHide", "StatusBar"})
        EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_FALSE(w.findChild<QToolBar*>(QStringLiteral("TBError"))->isVisible());
    // The three status fields hold the active folder, the YML file count and the version.
    EXPECT_EQ(w.statusText(0), QStringLiteral("Active folder = ") + h.matchFolder());
    EXPECT_EQ(w.statusText(1), QStringLiteral("YML file count = 0"));
    EXPECT_TRUE(w.statusText(2).startsWith(QStringLiteral("Version ")));
}

// Untitled numbers fill the lowest free slot. Closing Untitled02 frees 2, so the next new tab
// takes it and the one after gets 04. After closing all tabs, numbering starts again at 01.
TEST(MainWindow, UntitledNumberingAndCaptions) {
    MainWindowHarness h;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(h.trigger(QStringLiteral("miNew")));
    EXPECT_EQ(h.tabCaptions(), (QStringList{"Untitled01", "Untitled02", "Untitled03"}));
    EXPECT_EQ(h.window->windowTitle(), QStringLiteral("Matchwright - Untitled03"));
    h.window->documents().tabWidget()->setCurrentIndex(1);
    h.trigger(QStringLiteral("actClose"));
    h.trigger(QStringLiteral("miNew"));
    EXPECT_EQ(h.tabCaptions().back(), QStringLiteral("Untitled02"));
    EXPECT_EQ(h.window->windowTitle(), QStringLiteral("Matchwright - Untitled03"));
    h.trigger(QStringLiteral("miNew"));
    EXPECT_EQ(h.tabCaptions().back(), QStringLiteral("Untitled04"));
    h.trigger(QStringLiteral("actCloseAll"));
    h.trigger(QStringLiteral("miNew"));
    EXPECT_EQ(h.tabCaptions(), (QStringList{"Untitled01"}));
}

// With three modified files, the single question carries an All button, and answering All saves
// every file with no further prompt.
TEST(MainWindow, CloseQueryAsksWithAllOnlyForSeveralModified) {
    MainWindowHarness h;
    QStringList paths;
    for (const char* name : {"a.yml", "b.yml", "c.yml"}) {
        paths.append(fileIn(h, QString::fromLatin1(name)));
        auto* document = h.window->documents().openFile(paths.back());
        ASSERT_NE(document, nullptr);
        // Appending text marks each document as modified.
        document->editor()->append(QStringLiteral("# edit\n"));
    }
    h.prompts.answers = {mw::gui::All};
    EXPECT_TRUE(h.window->close());
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("Confirm save"));
    EXPECT_EQ(h.prompts.questions[0].text, QStringLiteral("Do you want to save changes to a.yml?"));
    EXPECT_TRUE(h.prompts.questions[0].buttons & mw::gui::All);
    for (const QString& path : paths)
        EXPECT_TRUE(mw::test::readAll(path).endsWith("# edit\n"));
}

// A single modified untitled tab gets Yes, No and Cancel with no All. Cancel makes close() return
// false and leaves the tab, marked with *, and its text as they were. No then lets the close go
// through.
TEST(MainWindow, CloseWithOneModifiedOffersNoAllAndCancelKeepsEverything) {
    MainWindowHarness h;
    h.trigger(QStringLiteral("miNew"));
    h.window->documents().active()->editor()->setText(QStringLiteral("text"));
    h.prompts.answers = {mw::gui::Cancel};
    EXPECT_FALSE(h.window->close());
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("Save changes?"));
    EXPECT_EQ(h.prompts.questions[0].text,
              QStringLiteral("Do you want to save changes to Untitled01?"));
    EXPECT_EQ(h.prompts.questions[0].buttons,
              unsigned{mw::gui::Yes | mw::gui::No | mw::gui::Cancel});
    EXPECT_EQ(h.tabCaptions(), (QStringList{"Untitled01*"}));
    EXPECT_EQ(h.window->documents().active()->text(), QStringLiteral("text"));
    h.prompts.answers = {mw::gui::No};
    EXPECT_TRUE(h.window->close());
}

// Opening a file that is already open asks once whether to reload it, and no second tab appears.
TEST(MainWindow, OpeningAnOpenFileAsksToReloadAndKeepsOneTab) {
    MainWindowHarness h;
    const QString path = fileIn(h, QStringLiteral("base.yml"));
    h.window->documents().openFile(path);
    h.window->documents().openFile(path);
    EXPECT_EQ(h.tabCaptions(), (QStringList{"base.yml"}));
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("File already open"));
    EXPECT_EQ(h.prompts.questions[0].text,
              QStringLiteral("base.yml is already open \r\nDo you want to reload it?"));
}

// Saving an untitled tab as base.yml, which another tab holds, asks to overwrite, writes the file,
// and leaves one tab named base.yml.
TEST(MainWindow, SaveAsOntoAFileOpenInAnotherTabClosesThatTab) {
    MainWindowHarness h;
    const QString base = fileIn(h, QStringLiteral("base.yml"));
    h.window->documents().openFile(base);
    h.trigger(QStringLiteral("miNew"));
    h.window->documents().active()->editor()->setText(QStringLiteral("matches: [new]\n"));
    // The scripted file dialog returns base.yml as the chosen name.
    h.prompts.fileNames = {base};
    h.prompts.answers = {mw::gui::Yes}; // "Do you want to overwrite base.yml?"
    h.trigger(QStringLiteral("actSaveAs"));
    EXPECT_EQ(h.tabCaptions(), (QStringList{"base.yml"}));
    EXPECT_EQ(mw::test::readAll(base), QByteArray("matches: [new]\n"));
    EXPECT_EQ(h.prompts.titles(), (QStringList{"Confirm overwrite"}));
}

// Sorting compares the numbers in names by value, so b9 comes before b10. Closing the tabs to the
// right of index 1 leaves two, and the current index is then 0.
TEST(MainWindow, CloseTabsToRightAndSortTabs) {
    MainWindowHarness h;
    for (const char* name : {"b10.yml", "b9.yml", "a.yml", "c.yml"})
        h.window->documents().openFile(fileIn(h, QString::fromLatin1(name)));
    h.trigger(QStringLiteral("iSortTabs"));
    EXPECT_EQ(h.tabCaptions(), (QStringList{"a.yml", "b9.yml", "b10.yml", "c.yml"}));
    h.window->documents().tabWidget()->setCurrentIndex(1);
    h.trigger(QStringLiteral("iCloseRight"));
    EXPECT_EQ(h.tabCaptions(), (QStringList{"a.yml", "b9.yml"}));
    EXPECT_EQ(h.window->documents().tabWidget()->currentIndex(), 0);
}

// The arguments, a path and R, start a run in which the opened file and any new tab are read-only.
TEST(MainWindow, ReadOnlyRunMakesEveryDocumentReadOnly) {
    MainWindowHarness h;
    const QString path = fileIn(h, QStringLiteral("base.yml"));
    h.restart({path, QStringLiteral("R")});
    ASSERT_EQ(h.tabCaptions(), (QStringList{"base.yml"}));
    EXPECT_TRUE(h.window->documents().active()->editor()->isReadOnly());
    h.trigger(QStringLiteral("miNew"));
    EXPECT_TRUE(h.window->documents().active()->editor()->isReadOnly());
}

// HELLO finds Hello on the third line (index 2), selects it and moves the cursor there. A request
// for a missing file still returns true and opens no tab.
TEST(MainWindow, OpenRequestOpensAndHighlightsTheTermIgnoringCase) {
    MainWindowHarness h;
    const QString path =
        fileIn(h, QStringLiteral("base.yml"), "# one\nmatches:\n  - trigger: Hello\n");
    EXPECT_TRUE(h.window->handleOpenRequest(path, QStringLiteral("HELLO")));
    auto* editor = h.window->documents().active()->editor();
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Hello"));
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    EXPECT_TRUE(h.window->handleOpenRequest(h.dir.filePath(QStringLiteral("missing.yml")), {}));
    EXPECT_EQ(h.tabCaptions().size(), 1);
}

// The caller settings turn on LoadLastSet, carry an obsolete BgColor key, and list an MRU entry
// for a file that does not exist.
TEST(MainWindow, LastFileSetAndSettingsWrittenAtExit) {
    MainWindowHarness h("LoadLastSet=1\nBgColor=123\n[MRUFiles]\nMRUFile1=/gone/x.yml\n");
    // The first start has already rewritten the settings file without BgColor.
    EXPECT_FALSE(h.settingsText().contains(QStringLiteral("BgColor"))) << "obsolete key removed";
    const QString a = fileIn(h, QStringLiteral("a.yml"));
    const QString c = fileIn(h, QStringLiteral("c.yml"));
    h.window->documents().openFile(a);
    h.trigger(QStringLiteral("miNew"));
    h.window->documents().openFile(c);
    // Restarting closes the window, which writes the settings, and starts again from them.
    h.restart();
    const QString settings = h.settingsText();
    EXPECT_TRUE(settings.contains(QStringLiteral("LastFile1=") + a));
    // The untitled tab is stored as an empty entry, and the INI text uses \r\n line ends.
    EXPECT_TRUE(settings.contains(QStringLiteral("LastFile2=\r\n")));
    EXPECT_TRUE(settings.contains(QStringLiteral("MRUFile1=") + c));
    EXPECT_TRUE(settings.contains(QStringLiteral("FilePanelWidth=")));
    EXPECT_TRUE(settings.contains(QStringLiteral("[WindowState]")));
    // c.yml opens first, a.yml last and active.
    EXPECT_EQ(h.tabCaptions(), (QStringList{"c.yml", "a.yml"}));
    EXPECT_EQ(h.window->documents().tabWidget()->currentIndex(), 1);
}

// notes.PS1, with its upper-case extension, opens with the YAML lexer. Switching to theme 10 sets
// the dark flag, recolours the open editor's lexer paper and stores AppTheme=10.
TEST(MainWindow, ThemeSwitchRecoloursOpenEditorsAndIsStored) {
    MainWindowHarness h;
    h.window->documents().openFile(fileIn(h, QStringLiteral("notes.PS1"), "x\n"));
    auto* editor = h.window->documents().active()->editor();
    const QColor lightPaper = editor->lexer()->paper(0);
    h.trigger(QStringLiteral("iTheme10")); // Mica
    EXPECT_TRUE(h.window->darkTheme());
    EXPECT_NE(editor->lexer()->paper(0), lightPaper);
    EXPECT_EQ(h.window->documents().active()->lexerKind(), mw::workspace::LexerKind::Yaml)
        << "an upper-case extension is not PowerShell";
    EXPECT_TRUE(h.settingsText().contains(QStringLiteral("AppTheme=10")));
    h.trigger(QStringLiteral("iTheme11")); // Office 2007 Black is light
    EXPECT_FALSE(h.window->darkTheme());
}

// Small buttons give a 36-pixel bar, and hiding captions shrinks it to 28 with icon-only buttons.
// The wrap commands store WordWrapLines and keep WrapToWindow.
TEST(MainWindow, ToolbarLooksAndWrapSettings) {
    MainWindowHarness h;
    h.trigger(QStringLiteral("iSml"));
    EXPECT_EQ(h.window->findChild<QToolBar*>(QStringLiteral("TBMain"))->height(), 36);
    h.trigger(QStringLiteral("iHide"));
    auto* main = h.window->findChild<QToolBar*>(QStringLiteral("TBMain"));
    EXPECT_EQ(main->height(), 28);
    // Every button of the bar, "Matches" too, shows its icon alone.
    for (QAction* action : main->actions())
        if (auto* button = qobject_cast<QToolButton*>(main->widgetForAction(action))) {
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly)
                << action->objectName().toStdString();
            EXPECT_FALSE(button->icon().isNull()) << action->objectName().toStdString();
        }
    h.trigger(QStringLiteral("iWrapWin"));
    EXPECT_TRUE(h.settingsText().contains(QStringLiteral("WordWrapLines=1")));
    EXPECT_TRUE(h.settingsText().contains(QStringLiteral("WrapToWindow=1")));
    h.trigger(QStringLiteral("iWrapNo"));
    EXPECT_TRUE(h.settingsText().contains(QStringLiteral("WordWrapLines=0")));
    // Turning wrapping off keeps WrapToWindow=1 from the earlier choice.
    EXPECT_TRUE(h.settingsText().contains(QStringLiteral("WrapToWindow=1")));
}

// Publishing a report shows the toolbar and fills the error window. Copy sends the report to the
// scripted clipboard and says so in the status, and hideErrorReport hides the toolbar again.
TEST(MainWindow, PublishedErrorReportShowsTheToolbarAndTheErrorWindowCopies) {
    MainWindowHarness h;
    h.window->publishErrorReport(QStringLiteral("report"), QStringLiteral("status"));
    EXPECT_TRUE(h.window->findChild<QToolBar*>(QStringLiteral("TBError"))->isVisible());
    EXPECT_EQ(h.window->errorWindow()->reportText(), QStringLiteral("report"));
    EXPECT_EQ(h.window->errorWindow()->windowTitle(), QStringLiteral("YAML parser error"));
    // The button is found only as a QWidget, so its click slot is invoked by name through the
    // meta-object system.
    h.window->errorWindow()
        ->findChild<QWidget*>(QStringLiteral("BtnCopy"))
        ->metaObject()
        ->invokeMethod(h.window->errorWindow()->findChild<QWidget*>(QStringLiteral("BtnCopy")),
                       "click");
    EXPECT_EQ(h.prompts.clipboard, QStringLiteral("report"));
    EXPECT_EQ(h.window->errorWindow()->statusText(),
              QStringLiteral("Error details copied to clipboard"));
    h.window->hideErrorReport();
    EXPECT_FALSE(h.window->findChild<QToolBar*>(QStringLiteral("TBError"))->isVisible());
}
