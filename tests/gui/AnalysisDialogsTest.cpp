/*
 * Drives the main window's analysis dialogs through the test harness. Each test writes match files
 * into the harness folder and registers a callback with whenModal for the dialog type. It then
 * runs the menu command with h.trigger and checks the dialog from inside the callback while it is
 * open. The callback is registered before the trigger because the dialog runs modally and the
 * checks have to happen while it is on screen. The YAML and duplicate checks are started by
 * clicking the dialog's BtnChk button. Their results are read back from the dialog's memo, status
 * text and PopError indicator, and from the main window's error window.
 */
#include "GuiWaits.h"
#include "MainWindowHarness.h"
#include "gui/analysis/AboutDialog.h"
#include "gui/analysis/DuplicateCheckDialog.h"
#include "gui/analysis/FileInfoDialog.h"
#include "gui/analysis/YamlCheckDialog.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/HelpLinks.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;
using mw::test::whenModal;

namespace {

// Searches the whole widget tree under parent by object name, the names the dialogs give their
// controls, such as BtnChk; it returns null when nothing matches.
QPushButton* button(QWidget& parent, const char* name) {
    return parent.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The indicator counts as shown only when the PopError button exists and its own hidden flag is
// clear, so a dialog without one reads as not shown.
bool indicatorShown(QWidget& dialog) {
    auto* indicator = dialog.findChild<QToolButton*>(QStringLiteral("PopError"));
    return indicator != nullptr && !indicator->isHidden();
}

// Turns CRLF into LF so the expected texts can be written with plain \n; for example "a\r\nb"
// becomes "a\nb", while a lone "\n" is left alone.
QString lf(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The match folder written with native separators, which is the form the dialogs print after their
// folder headings.
QString nativeFolder(const MainWindowHarness& h) {
    return QDir::toNativeSeparators(h.matchFolder());
}

// Names are relative to the match subfolder, so "sub/d.yml" lands in match/sub, which the YAML
// test creates with mkdir before writing into it.
void writeMatch(MainWindowHarness& h, const QString& name, const QByteArray& text) {
    h.dir.write(QStringLiteral("match/") + name, text);
}

// An unclosed flow sequence that a YAML parser rejects; several tests use it as the failing file.
const QByteArray kBroken = "matches:\n  - trigger: [unclosed\n";

} // namespace

// Checks that the Tools menu offers both checks by object name and caption, and that the matches
// browsing command sits on the main toolbar.
TEST(AnalysisCommands, ToolsMenuOffersTheChecks) {
    MainWindowHarness h;
    QMenu* tools = nullptr;
    // The top-level menu is matched by its caption including the & mnemonic, so a different
    // accelerator letter leaves tools null and the assertion stops the test.
    for (QAction* top : h.window->menuBar()->actions())
        if (top->text() == QStringLiteral("&Tools"))
            tools = top->menu();
    ASSERT_NE(tools, nullptr);
    QStringList items;
    // Joining objectName and text as "name=text" lets one contains call check both at once, e.g.
    // "miDupChk=Check for duplicate triggers".
    for (QAction* action : tools->actions())
        items.append(action->objectName() + u'=' + action->text());
    EXPECT_TRUE(items.contains(QStringLiteral("miYmlChk=Check for YAML parser errors")));
    EXPECT_TRUE(items.contains(QStringLiteral("miDupChk=Check for duplicate triggers")));
    auto* toolbar = h.window->findChild<QToolBar*>(QStringLiteral("TBMain"));
    ASSERT_NE(toolbar, nullptr);
    // Taking the action from the command registry checks that the toolbar holds that very QAction
    // object, not merely one with the same name.
    QAction* matches = h.window->commands().action(QStringLiteral("BtnMatches"));
    ASSERT_NE(matches, nullptr);
    EXPECT_TRUE(toolbar->actions().contains(matches));
    EXPECT_EQ(matches->toolTip(), QStringLiteral("Browse matches by location"));
}

// a.yml is valid, b.yml is broken, c.yml holds only a comment and sub/d.yml is broken inside a
// subfolder. The count of 2 therefore covers b.yml and c.yml: a comment-only file is reported as
// failing, and the subfolder is not searched.
TEST(YamlCheckDialog, ReportsFailingFilesOfTheFolderOnceAndOnlyThem) {
    MainWindowHarness h;
    writeMatch(h, QStringLiteral("a.yml"), "matches:\n  - trigger: \":a\"\n    replace: A\n");
    writeMatch(h, QStringLiteral("b.yml"), kBroken);
    writeMatch(h, QStringLiteral("c.yml"), "# only a comment\n");
    h.dir.mkdir(QStringLiteral("match/sub"));
    writeMatch(h, QStringLiteral("sub/d.yml"), kBroken);
    whenModal<mw::gui::YamlCheckDialog>([&h](mw::gui::YamlCheckDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Check for YAML parser errors"));
        // Before the check runs, no indicator shows and the memo holds the introduction with the
        // troubleshooting help link.
        EXPECT_FALSE(indicatorShown(dialog));
        EXPECT_TRUE(dialog.memoText().startsWith(
            QStringLiteral("This function will check all match files in\n")));
        EXPECT_TRUE(dialog.memoText().contains(
            mw::gui::helpPageUrl(QStringLiteral("/support/troubleshoot/#yaml-parser-errors"))));
        button(dialog, "BtnChk")->click();
        // One click yields the count in the status line, shows the indicator and disables BtnChk,
        // so each opening of the dialog checks once.
        EXPECT_EQ(dialog.statusText(), QStringLiteral("Parser error in 2 match files"));
        EXPECT_TRUE(indicatorShown(dialog));
        EXPECT_FALSE(button(dialog, "BtnChk")->isEnabled());
        // The memo keeps its introduction; the per-file results go to the main window's error
        // window instead.
        EXPECT_TRUE(dialog.memoText().startsWith(QStringLiteral("This function")));
        mw::gui::ErrorWindow* errors = h.window->errorWindow();
        EXPECT_EQ(errors->statusText(),
                  QStringLiteral("YAML parser errors encountered in 2 match files"));
        const QString report = errors->reportText();
        // The report lists b.yml before c.yml, that is, in name order.
        EXPECT_LT(report.indexOf(QStringLiteral("b.yml")), report.indexOf(QStringLiteral("c.yml")));
        EXPECT_TRUE(report.contains(QStringLiteral("Expected document start")));
        // d.yml sits in match/sub and is broken, so its absence shows that only the top level of
        // the match folder is checked.
        EXPECT_FALSE(report.contains(QStringLiteral("d.yml")));
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("miYmlChk")));
}

// With no failing file the memo is replaced by one line plus the folder path, and the button is
// still disabled after the single run.
TEST(YamlCheckDialog, CleanFolderSaysSoInTheMemo) {
    MainWindowHarness h;
    writeMatch(h, QStringLiteral("a.yml"), "matches:\n  - trigger: \":a\"\n    replace: A\n");
    whenModal<mw::gui::YamlCheckDialog>([&h](mw::gui::YamlCheckDialog& dialog) {
        button(dialog, "BtnChk")->click();
        EXPECT_EQ(lf(dialog.memoText()),
                  QStringLiteral("No YAML parser errors in match files in:\n") + nativeFolder(h));
        EXPECT_EQ(dialog.statusText(), QStringLiteral("No errors found"));
        EXPECT_FALSE(indicatorShown(dialog));
        EXPECT_FALSE(button(dialog, "BtnChk")->isEnabled());
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("miYmlChk")));
}

// a.yml holds ":sig" once and ":hi" twice; b.yml holds ":sig" and ":Hi". The report lists ":hi"
// with a.yml twice, once per occurrence, and ":sig" with both files, while ":Hi" stays separate.
// Unique triggers: 3 (":sig", ":hi", ":Hi"); duplicate triggers: 2 (":hi" and ":sig").
TEST(DuplicateCheckDialog, ChecksOnceThenCopiesTheReport) {
    MainWindowHarness h;
    writeMatch(h, QStringLiteral("a.yml"),
               "matches:\n  - trigger: \":sig\"\n    replace: S\n"
               "  - trigger: \":hi\"\n    replace: H\n  - trigger: \":hi\"\n    replace: H2\n");
    writeMatch(h, QStringLiteral("b.yml"),
               "matches:\n  - trigger: \":sig\"\n    replace: S\n  - trigger: \":Hi\"\n"
               "    replace: x\n");
    const QString expected = QStringLiteral("DUPLICATE TRIGGER REPORT\nFolder:\n") +
                             nativeFolder(h) +
                             QStringLiteral("\nNumber of valid match files: 2\n\n"
                                            "Trigger \":hi\" appears in:\n"
                                            "  \u2022 a.yml\n  \u2022 a.yml\n\n"
                                            "Trigger \":sig\" appears in:\n"
                                            "  \u2022 a.yml\n  \u2022 b.yml\n\n"
                                            "SUMMARY\nUnique triggers: 3\nDuplicate triggers: 2\n");
    whenModal<mw::gui::DuplicateCheckDialog>(
        [&h, &expected](mw::gui::DuplicateCheckDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Check for duplicate triggers"));
            EXPECT_TRUE(dialog.memoText().startsWith(
                QStringLiteral("This function will generate a report on\n")));
            QPushButton* check = button(dialog, "BtnChk");
            check->click();
            EXPECT_EQ(lf(dialog.memoText()), expected);
            // After the first click the same button turns into a Copy button and stays enabled.
            EXPECT_EQ(check->text(), QStringLiteral("&Copy"));
            EXPECT_EQ(check->toolTip(), QStringLiteral("Copy report to clipboard"));
            EXPECT_TRUE(check->isEnabled());
            EXPECT_FALSE(indicatorShown(dialog));
            // The first click only checks; nothing reaches the clipboard until the button is
            // clicked again.
            EXPECT_TRUE(h.prompts.clipboard.isEmpty());
            check->click();
            // A second click copies again and never checks again.
            check->click();
            EXPECT_EQ(lf(dialog.memoText()), expected);
        });
    EXPECT_TRUE(h.trigger(QStringLiteral("miDupChk")));
    // The copied text has CRLF line breaks: the expected value is the LF report with each \n
    // replaced by \r\n.
    EXPECT_EQ(h.prompts.clipboard, QString(expected).replace(u'\n', QStringLiteral("\r\n")));
}

// With b.yml broken, only a.yml counts as valid. The status warns that the report leaves such
// files out, and BtnChk is disabled instead of turning into Copy, so nothing is ever copied.
TEST(DuplicateCheckDialog, ParserErrorsBlockTheCopy) {
    MainWindowHarness h;
    writeMatch(h, QStringLiteral("a.yml"), "matches:\n  - trigger: \":a\"\n    replace: A\n");
    writeMatch(h, QStringLiteral("b.yml"), kBroken);
    whenModal<mw::gui::DuplicateCheckDialog>([&h](mw::gui::DuplicateCheckDialog& dialog) {
        button(dialog, "BtnChk")->click();
        EXPECT_TRUE(dialog.memoText().contains(QStringLiteral("Number of valid match files: 1")));
        EXPECT_EQ(dialog.statusText(),
                  QStringLiteral("Report excludes any file affected by YAML parser error"));
        EXPECT_TRUE(indicatorShown(dialog));
        EXPECT_FALSE(button(dialog, "BtnChk")->isEnabled());
        // The error window's status uses the singular wording for the one broken file.
        EXPECT_EQ(h.window->errorWindow()->statusText(),
                  QStringLiteral("YAML parser error encountered in match file"));
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("miDupChk")));
    EXPECT_TRUE(h.prompts.clipboard.isEmpty());
}

// a.yml has three matches: an empty trigger, ":b" with a regex, and a triggers list of three.
// Expected counts: standard 2, multi 1, regex 1, and total 4 = 2 + 1 + 1. So the three-item list
// counts as one multi trigger, and the empty trigger is still counted. The YML file count of 2
// includes the broken b.yml, which also raises the indicator.
TEST(AboutDialog, StatsPageCountsTheActiveFolderAndRechecksOtherScopes) {
    MainWindowHarness h;
    writeMatch(h, QStringLiteral("a.yml"),
               "matches:\n  - trigger: \"\"\n    replace: a\n"
               "  - trigger: \":b\"\n    regex: \"b+\"\n    replace: b\n"
               "  - triggers: [\":x\", \":y\", \":z\"]\n    replace: c\n");
    writeMatch(h, QStringLiteral("b.yml"), kBroken);
    whenModal<mw::gui::AboutDialog>([&h](mw::gui::AboutDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Matchwright - Stats"));
        EXPECT_EQ(lf(dialog.statsText()),
                  QStringLiteral("Stats for active folder:\n") + nativeFolder(h) +
                      QStringLiteral("\nYML file count: 2\nStandard trigger count: 2\n"
                                     "Multi trigger count: 1\nRegex trigger count: 1\n"
                                     "Total trigger count: 4\nForm count: 0\nScript count: 0"));
        EXPECT_TRUE(indicatorShown(dialog));
        // Asking for another scope recomputes the page: the heading changes, no folder line
        // follows it, and the file count is 0 because the harness has no imported files.
        dialog.getStats(mw::analysis::StatsScope::ImportedFiles);
        EXPECT_TRUE(
            lf(dialog.statsText())
                .startsWith(QStringLiteral("Stats for imported files:\nYML file count: 0")));
        auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("PgCtrlAbt"));
        ASSERT_NE(tabs, nullptr);
        // Switching to the third tab changes the window title, so the title follows the page
        // shown.
        tabs->setCurrentIndex(2);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Matchwright - Uses"));
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("miStats")));
}
