/*
 * Exercises the YAML transform commands of the main window through the test harness. Each test
 * builds a fresh window, writes match files under the harness folder, opens them, runs commands by
 * object name and checks tab captions, editor text, caret, recorded prompts and the error toolbar.
 * Prompts are answered from `h.prompts.answers` in order and logged in `h.prompts.questions`, so a
 * test can check both what was asked and what followed. Modal dialogs are driven from a zero-delay
 * single-shot timer queued before the command that opens them. The tabs-into-spaces command is
 * checked on several selection shapes, each followed by one undo.
 */
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/transforms/ReorderKeysDialog.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::gui::PromptButton;
using mw::test::MainWindowHarness;

namespace {

// Expected message for commands that read the saved file when the tab has none. It is compared
// exactly, so its "\r\n" breaks must match the window's message.
const QString kNeverSaved =
    QStringLiteral("The current tab has never been saved to a file.\r\n"
                   "This command reads the saved file: save the tab first, then run the command "
                   "again.");

// Writes the file into the `match/` subfolder of the harness folder and returns the path that
// `dir.write` gives back. Tests reuse that path in expected headers.
QString fileIn(MainWindowHarness& h, const QString& name, const QByteArray& text) {
    return h.dir.write(QStringLiteral("match/") + name, text);
}

// After a transform command, the active tab is the new untitled tab that holds the result.
QString activeText(MainWindowHarness& h) {
    return h.window->documents().active()->text();
}

// Both values start at -1, so an unread position shows up in a failed expectation. The results are
// expected at {0, 0}, the top of the result tab.
std::pair<int, int> activeCaret(MainWindowHarness& h) {
    int line = -1;
    int index = -1;
    h.window->documents().active()->editor()->getCursorPosition(&line, &index);
    return {line, index};
}

// New tabs take the platform's line breaks; the expected texts are written with "\n".
QString lf(const char* text) {
    return QString::fromUtf8(text);
}

// A regex match before a trigger match. The sort cases below rely on this order: by default the
// regex match stays first, and with `SortTypes=1` the trigger match moves to the front.
const char* const kTwoMatches = "matches:\n"
                                "  - regex: a\n"
                                "    replace: R\n"
                                "  - trigger: z\n"
                                "    replace: Z\n";

} // namespace

// The Yaml toolbar button opens its menu on press and lists the seven commands in a fixed order.
// It is disabled until a document is open.
TEST(TransformCommands, YamlDropDownHoldsTheCommandsAndFollowsTheDocument) {
    MainWindowHarness h;
    auto* toolbar = h.window->findChild<QToolBar*>(QStringLiteral("TBMain"));
    auto* button = toolbar->findChild<QToolButton*>(QStringLiteral("TBtnYaml"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    QAction* yaml = button->defaultAction();
    ASSERT_NE(yaml, nullptr);
    EXPECT_EQ(yaml->objectName(), QStringLiteral("miYaml"));
    EXPECT_EQ(yaml->text(), QStringLiteral("Yaml"));
    QStringList items;
    // Separators are skipped, so only the commands are compared, each as "objectName=text".
    for (QAction* action : yaml->menu()->actions())
        if (!action->isSeparator())
            items << action->objectName() + u'=' + action->text();
    EXPECT_EQ(items, (QStringList{"iSortFile=Sort matches from current file",
                                  "iYamlSet=Edit match sort settings",
                                  "iAllWord=Add word trigger to all matches",
                                  "iAllCase=Apply case propagation to all matches",
                                  "iReOrder=Reorder keys in all matches",
                                  "iIndentStd=Indent current file with 2 spaces",
                                  "iIndentMax=Flatten current file - no spaces"}));
    EXPECT_FALSE(button->isEnabled());
    // Opening a .yml file is what enables the button, so it is checked before and after.
    h.window->documents().openFile(fileIn(h, QStringLiteral("a.yml"), kTwoMatches));
    EXPECT_TRUE(button->isEnabled());

    auto* editMenu = h.window->menuBar()->findChild<QMenu*>(QStringLiteral("mEdit"));
    ASSERT_NE(editMenu, nullptr);
    QAction* untab = h.window->commands().action(QStringLiteral("actUnTabSel"));
    ASSERT_NE(untab, nullptr);
    EXPECT_TRUE(editMenu->actions().contains(untab));
    EXPECT_EQ(untab->text(), QStringLiteral("T&abs into spaces"));
}

// The sort takes the editor's text (unsaved edits included) and the sort settings as the
// settings file holds them when the command runs.
TEST(TransformCommands, SortOpensTheSortedEditorTextInANewTab) {
    // Each sorted match keeps a trailing blank line, so the two cases differ only in which block
    // comes first.
    const QString regexMatch = QStringLiteral("  - regex: a\n    replace: R\n\n");
    const QString basicMatch = QStringLiteral("  - trigger: z\n    replace: Z\n\n");
    struct Case {
        QByteArray settings;
        QString sorted;
    };
    for (const Case& c : {Case{"", regexMatch + basicMatch},
                          Case{"[Yaml]\nSortTypes=1\n", basicMatch + regexMatch}}) {
        MainWindowHarness h;
        const QString path = fileIn(h, QStringLiteral("a.yml"), "matches:\n  - trigger: q\n");
        mw::gui::EditorView* source = h.window->documents().openFile(path);
        ASSERT_NE(source, nullptr);
        source->editor()->setText(QString::fromUtf8(kTwoMatches));
        // Rewrites the settings file with its current contents plus the case's lines, after the
        // window has started. The sort therefore has to read the settings when it runs.
        h.dir.write(QStringLiteral("Matchwright.ini"),
                    mw::test::readAll(h.settingsPath()) + c.settings);

        ASSERT_TRUE(h.trigger(QStringLiteral("iSortFile")));
        // The source keeps its "*" because `setText` modified it, and the result opens as the
        // modified tab Untitled01.
        EXPECT_EQ(h.tabCaptions(), (QStringList{"a.yml*", "Untitled01*"}));
        // The header names the source path followed by "*", which marks the unsaved text as the
        // sorted source.
        EXPECT_EQ(activeText(h),
                  lf("# Matches section sorted from file:\n# ") + h.matchFolder() +
                      lf("/a.yml*\n"
                         "# After review update matches section in original file\n"
                         "# PLEASE NOTE THE FOLLOWING:\n"
                         "# Comments with # above a trigger sort with preceding trigger\n"
                         "# Imports and global_vars sections may follow matches section\n"
                         "---\nmatches:\n\n") +
                      c.sorted)
            << c.settings.constData();
        EXPECT_EQ(activeCaret(h), (std::pair{0, 0}));
        // The source tab is left untouched, and no prompt appears even though it has unsaved
        // edits.
        EXPECT_EQ(source->text(), QString::fromUtf8(kTwoMatches));
        EXPECT_TRUE(h.prompts.questions.empty());
    }
}

// A never-saved tab with no `matches` key gets one message and no result tab.
TEST(TransformCommands, SortWithoutMatchesSectionSaysSo) {
    MainWindowHarness h;
    h.trigger(QStringLiteral("miNew"));
    h.window->documents().active()->editor()->setText(QStringLiteral("global_vars: []\n"));
    h.trigger(QStringLiteral("iSortFile"));
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("No matches section"));
    EXPECT_EQ(h.prompts.questions[0].text,
              QStringLiteral("No matches section found in current file"));
    EXPECT_EQ(h.tabCaptions(), QStringList{"Untitled01*"});
}

// The file is saved and unmodified, so the command runs without asking. The result drops the "#
// note" comment, quotes the scalars and inserts `word: true` after the trigger.
TEST(TransformCommands, WordForAllReadsTheSavedFile) {
    MainWindowHarness h;
    const QString path =
        fileIn(h, QStringLiteral("w.yml"),
               "# note\nmatches:\n  - trigger: ':a'\n    replace: A\n    label: L\n");
    mw::gui::EditorView* source = h.window->documents().openFile(path);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(h.trigger(QStringLiteral("iAllWord")));
    EXPECT_TRUE(h.prompts.questions.empty());
    EXPECT_EQ(h.tabCaptions(), (QStringList{"w.yml", "Untitled01*"}));
    EXPECT_EQ(activeText(h), lf("# Word triggers applied to all matches in file:\n# ") + path +
                                 lf("\n# After review of this copy update original file\n"
                                    "# PLEASE NOTE THE FOLLOWING:\n"
                                    "# Layout of multi-line scalars may have changed\n"
                                    "# Comments preceded by # have been excluded\n"
                                    "matches:\n\n"
                                    "  - trigger: ':a'\n"
                                    "    word: true\n"
                                    "    replace: \"A\"\n"
                                    "    label: \"L\"\n"));
    EXPECT_EQ(activeCaret(h), (std::pair{0, 0}));
}

// With unsaved edits the user is told that the saved file is read, and may stop there.
TEST(TransformCommands, UnsavedEditsAreLeftOutAfterAskingFirst) {
    // Runs once with each answer to the unsaved-changes question.
    for (const PromptButton answer : {mw::gui::Yes, mw::gui::No}) {
        MainWindowHarness h;
        const QString path =
            fileIn(h, QStringLiteral("c.yml"), "matches:\n  - trigger: a\n    replace: A\n");
        // Appending makes the tab modified without saving, which is what triggers the question.
        h.window->documents().openFile(path)->editor()->append(
            QStringLiteral("  - trigger: unsaved\n    replace: U\n"));
        h.prompts.answers = {answer};
        h.trigger(QStringLiteral("iAllCase"));
        ASSERT_EQ(h.prompts.questions.size(), 1u);
        EXPECT_EQ(h.prompts.questions[0].title,
                  QStringLiteral("Apply case propagation to all matches"));
        EXPECT_EQ(h.prompts.questions[0].text,
                  QStringLiteral("The current tab has changes that are not saved.\r\n"
                                 "This command reads the saved file, so these changes will not "
                                 "be part of the result.\r\n\r\nContinue with the saved file?"));
        EXPECT_EQ(h.prompts.questions[0].buttons, unsigned{mw::gui::Yes | mw::gui::No});
        // With "No" the command stops: only the source tab remains.
        if (answer == mw::gui::No) {
            EXPECT_EQ(h.tabCaptions(), QStringList{"c.yml*"});
            continue;
        }
        ASSERT_EQ(h.tabCaptions(), (QStringList{"c.yml*", "Untitled01*"}));
        EXPECT_TRUE(activeText(h).contains(QStringLiteral("    propagate_case: true\n")));
        // The appended match is absent, which shows that the saved file was transformed.
        EXPECT_FALSE(activeText(h).contains(QStringLiteral("unsaved")));
    }
}

TEST(TransformCommands, CommandsOnTheSavedFileRefuseANeverSavedTab) {
    // Covers every command that reads the saved file. `iSortFile` is left out because it works on
    // the editor text.
    for (const char* id : {"iAllWord", "iAllCase", "iReOrder", "iIndentStd", "iIndentMax"}) {
        MainWindowHarness h;
        h.trigger(QStringLiteral("miNew"));
        h.window->documents().active()->editor()->setText(QString::fromUtf8(kTwoMatches));
        ASSERT_TRUE(h.trigger(QString::fromLatin1(id))) << id;
        ASSERT_EQ(h.prompts.questions.size(), 1u) << id;
        // Only an Ok button: the user can only acknowledge, and no result tab or error toolbar
        // follows.
        EXPECT_EQ(h.prompts.questions[0].text, kNeverSaved) << id;
        EXPECT_EQ(h.prompts.questions[0].buttons, unsigned{mw::gui::Ok}) << id;
        EXPECT_EQ(h.tabCaptions(), QStringList{"Untitled01*"}) << id;
        EXPECT_FALSE(h.window->findChild<QToolBar*>(QStringLiteral("TBError"))->isVisible());
    }
}

TEST(TransformCommands, ParserFailurePublishesTheReport) {
    MainWindowHarness h;
    // The unclosed "[" makes the file fail to parse. The report below gives the position as (3:0).
    const QString path = fileIn(h, QStringLiteral("bad.yml"), "matches:\n  - trigger: [\n");
    h.window->documents().openFile(path);
    // The trigger itself succeeds. The failure shows as the error toolbar and report rather than
    // as a prompt or a new tab.
    ASSERT_TRUE(h.trigger(QStringLiteral("iIndentStd")));
    EXPECT_EQ(h.tabCaptions(), QStringList{"bad.yml"});
    EXPECT_TRUE(h.prompts.questions.empty());
    EXPECT_TRUE(h.window->findChild<QToolBar*>(QStringLiteral("TBError"))->isVisible());
    EXPECT_EQ(h.window->errorWindow()->statusText(),
              QStringLiteral("YAML parser error encountered on file indentation"));
    EXPECT_TRUE(h.window->errorWindow()->reportText().startsWith(
        QStringLiteral("YAML parser error on loading file:\n") + path +
        QStringLiteral("\nError message with line and column number:\n(3:0) YAML Parser Error")))
        << h.window->errorWindow()->reportText().toStdString();

    // The next run hides the error toolbar before it starts.
    h.dir.write(QStringLiteral("match/bad.yml"), "matches:\n  - trigger: a\n");
    // The error toolbar from the previous run is hidden again before this run's result appears.
    ASSERT_TRUE(h.trigger(QStringLiteral("iIndentMax")));
    EXPECT_FALSE(h.window->findChild<QToolBar*>(QStringLiteral("TBError"))->isVisible());
    EXPECT_EQ(h.tabCaptions(), (QStringList{"bad.yml", "Untitled01*"}));
    EXPECT_TRUE(activeText(h).startsWith(QStringLiteral("# Maximum indentation applied to file:")));
}

TEST(TransformCommands, ReorderWithoutMatchesSectionOpensNoDialog) {
    MainWindowHarness h;
    h.window->documents().openFile(fileIn(h, QStringLiteral("g.yml"), "global_vars: []\n"));
    // The missing section is reported by a message box before any dialog is built. The null
    // `findChild` shows that no dialog was created under the window.
    ASSERT_TRUE(h.trigger(QStringLiteral("iReOrder")));
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("No matches section"));
    EXPECT_EQ(h.window->findChild<mw::gui::ReorderKeysDialog*>(), nullptr);
}

// Through the menu command: the modal dialog, "replace" moved above "label", "&Reorder".
TEST(TransformCommands, ReorderDialogAppliesTheMovedEntry) {
    MainWindowHarness h;
    const QString path = fileIn(h, QStringLiteral("r.yml"),
                                "matches:\n  - label: L\n    trigger: ':a'\n    replace: A\n");
    h.window->documents().openFile(path);
    QStringList seen;
    QString status;
    // `trigger` below blocks in the dialog's modal loop. This zero-delay timer runs inside that
    // loop, while the dialog is the active modal widget. If no dialog is found it does nothing,
    // and `seen` stays empty, so the test fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<mw::gui::ReorderKeysDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        status = dialog->statusText();
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("LBKeys"));
        // The list starts with "label" current in row 0.
        seen << list->currentItem()->text();
        auto* up = dialog->findChild<QPushButton*>(QStringLiteral("BtnUp"));
        up->click(); // at the top: nothing moves
        list->setCurrentRow(1);
        // Moves "replace" from row 1 to row 0. The current item follows it, so `seen` records
        // "replace".
        up->click();
        seen << list->currentItem()->text();
        dialog->findChild<QPushButton*>(QStringLiteral("BtnReorder"))->click();
    });
    ASSERT_TRUE(h.trigger(QStringLiteral("iReOrder")));
    EXPECT_EQ(seen, (QStringList{"label", "replace"}));
    EXPECT_EQ(status, QStringLiteral("Current file: r.yml"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(h.tabCaptions(), (QStringList{"r.yml", "Untitled01*"}));
    // "trigger" is not in the dialog's list and still comes first; "replace" now comes before
    // "label".
    EXPECT_EQ(activeText(h), lf("# Top-level keys reordered for all matches in file:\n# ") + path +
                                 lf("\n# After review of this copy update original file\n"
                                    "# PLEASE NOTE THE FOLLOWING:\n"
                                    "# Only the revised matches section is included\n"
                                    "# Layout of multi-line scalars may have changed\n"
                                    "# Comments preceded by # have been excluded\n"
                                    "---\nmatches:\n"
                                    "  - trigger: ':a'\n"
                                    "    replace: \"A\"\n"
                                    "    label: \"L\"\n"));
    EXPECT_EQ(activeCaret(h), (std::pair{0, 0}));
}

TEST(TransformCommands, ReorderDialogOrderMovesAndParserErrorIndicator) {
    MainWindowHarness h;
    const QString path = fileIn(h, QStringLiteral("bad.yml"), "matches:\n  - trigger: [\n");
    // Built directly on the file, not through the command, so it is not modal and the test can
    // drive it step by step.
    mw::gui::ReorderKeysDialog dialog(*h.window, path, h.window.get());
    using mw::transforms::KeyEntry;
    auto* down = dialog.findChild<QPushButton*>(QStringLiteral("BtnDown"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("LBKeys"));
    // Trace: the start order is label, replace, search terms, and so on, with row 0 current. Two
    // clicks take "label" to row 2.
    down->click();
    down->click();
    // Row 6 is the last of the seven entries, so the next click leaves the order unchanged.
    list->setCurrentRow(6);
    down->click(); // at the bottom: nothing moves
    EXPECT_EQ(
        dialog.order(),
        (QList<KeyEntry>{KeyEntry::Replace, KeyEntry::SearchTerms, KeyEntry::Label, KeyEntry::Word,
                         KeyEntry::PropagateCase, KeyEntry::UppercaseStyle, KeyEntry::ForceMode}));
    auto* indicator = dialog.findChild<QToolButton*>(QStringLiteral("PopError"));
    // Shown so that `isVisible` reflects the indicator's own state. It stays hidden until a run
    // fails.
    dialog.show();
    EXPECT_FALSE(indicator->isVisible());
    // On the unparsable file the dialog stays open and reports in its own error window. No tab
    // opens, and the main window's error toolbar stays hidden.
    dialog.findChild<QPushButton*>(QStringLiteral("BtnReorder"))->click();
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->text(), QStringLiteral("YAML parser error !"));
    EXPECT_EQ(dialog.statusText(), QStringLiteral("YAML parser error encountered in current file"));
    EXPECT_EQ(dialog.errorWindow()->statusText(), dialog.statusText());
    EXPECT_TRUE(dialog.errorWindow()->reportText().startsWith(
        QStringLiteral("YAML parser error on loading file:\n") + path));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(h.window->documents().count(), 0);
    EXPECT_FALSE(h.window->findChild<QToolBar*>(QStringLiteral("TBError"))->isVisible());
}

TEST(TransformCommands, TabsIntoSpacesOnSelectionOrWholeText) {
    // Tab stops every 4 columns.
    const QString text = QStringLiteral("a\tb\n\tc\n\t\td\n");
    struct Case {
        const char* name;
        int mode; // Scintilla selection mode, -1: no selection
        int fromLine, fromIndex, toLine, toIndex;
        QString expected;
    };
    const Case cases[] = {
        {"no selection", -1, 0, 0, 0, 0, QStringLiteral("a   b\n    c\n        d\n")},
        {"second line selected", QsciScintillaBase::SC_SEL_STREAM, 1, 0, 2, 0,
         QStringLiteral("a\tb\n    c\n\t\td\n")},
        {"from inside line one into line two", QsciScintillaBase::SC_SEL_STREAM, 0, 1, 1, 1,
         QStringLiteral("a   b\n    c\n\t\td\n")},
        {"second tab of the last line", QsciScintillaBase::SC_SEL_STREAM, 2, 1, 2, 2,
         QStringLiteral("a\tb\n\tc\n\t    d\n")},
        {"column block: whole text", QsciScintillaBase::SC_SEL_RECTANGLE, 1, 0, 2, 1,
         QStringLiteral("a   b\n    c\n        d\n")},
    };
    for (const Case& c : cases) {
        MainWindowHarness h;
        h.trigger(QStringLiteral("miNew"));
        QsciScintilla* editor = h.window->documents().active()->editor();
        editor->setTabWidth(4);
        editor->setText(text);
        // A rectangular selection is set through anchor and caret messages. The assertion checks
        // that Scintilla really switched to that mode before the command runs.
        if (c.mode == QsciScintillaBase::SC_SEL_RECTANGLE) {
            editor->SendScintilla(
                QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR,
                static_cast<unsigned long>(editor->positionFromLineIndex(c.fromLine, c.fromIndex)));
            editor->SendScintilla(
                QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET,
                static_cast<unsigned long>(editor->positionFromLineIndex(c.toLine, c.toIndex)));
            ASSERT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONMODE), c.mode);
        } else if (c.mode >= 0) {
            editor->setSelection(c.fromLine, c.fromIndex, c.toLine, c.toIndex);
        }
        ASSERT_TRUE(h.trigger(QStringLiteral("actUnTabSel"))) << c.name;
        EXPECT_EQ(editor->text(), c.expected) << c.name;
        // The caption gains "*": the conversion modifies the tab and does not save it.
        EXPECT_EQ(h.tabCaptions(), QStringList{"Untitled01*"}) << c.name;
        // A single undo restores the original text, so each conversion is recorded as one undo
        // step.
        editor->undo();
        EXPECT_EQ(editor->text(), text) << c.name << ": one undo step";
    }
}
