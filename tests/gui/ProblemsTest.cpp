/*
 * GUI tests of live checking and the problems view, run on a full main window harness. They check
 * that a parser error and lint warnings get marked in the open document and that the status label
 * follows the findings. They check that the problems panel lists the document's or the folder's
 * findings and that activating a row opens the file at that position, and that Go to line parses
 * typed answers. nextFindings waits on LiveValidation::findingsChanged for one document, so each
 * edit's check is seen in order before its markers are inspected.
 */
#include "GuiWaits.h"
#include "MainWindowHarness.h"
#include "gui/analysis/ProblemsController.h"
#include "gui/analysis/ProblemsPanel.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/LiveValidation.h"
#include "gui/editor/ProblemMarkers.h"
#include "gui/shell/CommandRegistry.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::analysis::LintFinding;
using mw::test::MainWindowHarness;
using mw::test::waitFor;
using Sci = QsciScintillaBase;

namespace {

// Waits for the next finished check of the document and returns its findings.
std::vector<LintFinding> nextFindings(MainWindowHarness& h, mw::gui::EditorView* document) {
    // The flag only ever turns on: signals for other documents leave it as it is, and later
    // signals cannot clear it once this document's check has finished.
    bool done = false;
    auto& live = h.window->problems().live();
    // The connection is made before waiting so that a check finishing inside waitFor is seen. It
    // is dropped afterwards because the lambda captures locals by reference that die when the
    // function returns.
    const auto connection =
        QObject::connect(&live, &mw::gui::LiveValidation::findingsChanged,
                         [&](mw::gui::EditorView* changed) { done = done || changed == document; });
    // EXPECT rather than ASSERT because gtest's fatal assertions need a void function; on a
    // timeout the current findings are still returned.
    EXPECT_TRUE(waitFor([&] { return done; })) << "no check finished";
    QObject::disconnect(connection);
    return live.findingsOf(document);
}

// SCI_INDICATORVALUEAT gives the indicator's value at a byte position; any nonzero value means the
// indicator covers that position.
bool marked(QsciScintilla* editor, int indicator, long position) {
    return editor->SendScintilla(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator),
                                 position) != 0;
}

// Returns null when no child label has that object name, so callers assert before using it.
QLabel* problemStatus(MainWindowHarness& h) {
    return h.window->findChild<QLabel*>(QStringLiteral("StatusProblem"));
}

} // namespace

TEST(LiveValidation, AParserErrorIsMarkedWhereTheParserPointsAndAFixClearsIt) {
    MainWindowHarness h;
    const QString file = h.dir.write(QStringLiteral("match/base.yml"),
                                     "matches:\n  - trigger: \":hi\"\n    replace: Hello\n");
    mw::gui::EditorView* document = h.window->documents().openFile(file);
    ASSERT_NE(document, nullptr);
    // The first check of the freshly opened file must finish clean before the edit, so that the
    // next wait sees the edit's own check.
    EXPECT_TRUE(nextFindings(h, document).empty());
    QsciScintilla* editor = document->editor();

    // Typing ": there" after "Hello" makes a mapping where a scalar stands.
    editor->SendScintilla(Sci::SCI_INSERTTEXT,
                          static_cast<unsigned long>(editor->text().indexOf(u"Hello") + 5),
                          ": there");
    const std::vector<LintFinding> broken = nextFindings(h, document);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].rule, QStringLiteral("yaml-syntax"));
    EXPECT_EQ(broken[0].line, 3);    // "(3:18) YAML Scanner Error: mapping values are not ..."
    EXPECT_EQ(broken[0].column, 19); // from 1
    mw::gui::ProblemMarkers* markers = h.window->problems().live().markersOf(document);
    ASSERT_NE(markers, nullptr);
    // positionOf takes 1-based line and column, so (3, 19) is the colon, which is also checked
    // through text(2), where the line is 0-based.
    const long at = mw::gui::ProblemMarkers::positionOf(editor, 3, 19);
    EXPECT_EQ(editor->text(2).mid(18, 1), QStringLiteral(":"));
    EXPECT_TRUE(marked(editor, markers->errorIndicator(), at));
    EXPECT_NE(editor->markersAtLine(2), 0u);
    EXPECT_TRUE(markers->messagesOn(2).contains(QStringLiteral("mapping values are not allowed")));
    ASSERT_NE(problemStatus(h), nullptr);
    EXPECT_FALSE(problemStatus(h)->isHidden());
    // The status label's tooltip repeats the finding as "Line L, column C: message" with 1-based
    // numbers.
    EXPECT_TRUE(problemStatus(h)->toolTip().startsWith(QStringLiteral("Line 3, column 19: YAML "
                                                                      "Scanner Error")));

    // Undo removes the inserted text; the check that follows must clear the indicator, the margin
    // marker and the status label.
    editor->undo();
    EXPECT_TRUE(nextFindings(h, document).empty());
    EXPECT_FALSE(marked(editor, markers->errorIndicator(), at));
    EXPECT_EQ(editor->markersAtLine(2), 0u);
    EXPECT_TRUE(problemStatus(h)->isHidden());
}

// base.yml is checked together with globals.yml. Its ":hix" trigger is reported as shadowed by
// ":hi" from the other file, and the misspelled key "wrod" is unknown. "{{who}}" raises nothing,
// since the global variable is defined there.
TEST(LiveValidation, LintFindingsAreWarningsAndSeeTheRestOfTheFolder) {
    MainWindowHarness h;
    // The other file defines the global variable and the trigger that shadows ":hix".
    h.dir.write(QStringLiteral("match/globals.yml"),
                "global_vars:\n  - name: who\n    type: echo\n    params:\n      echo: Ann\n"
                "matches:\n  - trigger: \":hi\"\n    replace: Hi\n");
    const QString file = h.dir.write(QStringLiteral("match/base.yml"),
                                     "matches:\n  - trigger: \":hix\"\n    replace: \"{{who}}\"\n"
                                     "    wrod: true\n");
    mw::gui::EditorView* document = h.window->documents().openFile(file);
    const std::vector<LintFinding> findings = nextFindings(h, document);
    QStringList rules;
    for (const LintFinding& f : findings)
        rules.append(f.rule);
    // The list follows the order of the findings, so the comparison pins that order as well as the
    // set of rules.
    EXPECT_EQ(rules,
              QStringList({QStringLiteral("shadowed-trigger"), QStringLiteral("unknown-key")}));
    mw::gui::ProblemMarkers* markers = h.window->problems().live().markersOf(document);
    QsciScintilla* editor = document->editor();
    EXPECT_TRUE(marked(editor, markers->warningIndicator(),
                       mw::gui::ProblemMarkers::positionOf(editor, 4, 5)));
    EXPECT_FALSE(marked(editor, markers->errorIndicator(),
                        mw::gui::ProblemMarkers::positionOf(editor, 4, 5)));
}

TEST(ProblemsPanel, ListsTheDocumentAndTheFolderAndGoesToTheLine) {
    MainWindowHarness h;
    const QString other = h.dir.write(QStringLiteral("match/other.yml"),
                                      "matches:\n\n  - trigger: \":b\"\n    replace:\n");
    const QString file = h.dir.write(QStringLiteral("match/base.yml"),
                                     "matches:\n  - trigger: \":a\"\n    replace: x\n"
                                     "    wrod: true\n");
    mw::gui::EditorView* document = h.window->documents().openFile(file);
    // Waits for the first check so that the panel already holds base.yml's finding when it is
    // shown.
    nextFindings(h, document);

    ASSERT_TRUE(h.trigger(QStringLiteral("miProblems")));
    mw::gui::ProblemsPanel& panel = h.window->problems().panel();
    // The panel is expected to be the current page of the tab widget with that object name.
    auto* tabs = h.window->findChild<QTabWidget*>(QStringLiteral("PgCtrlFind"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentWidget(), &panel);
    ASSERT_EQ(panel.rowCount(), 1);
    const QAbstractItemModel* rows = panel.list()->model();
    // Column 0 shows "line:column"; activating a row moves the caret to that 1-based position.
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("4:5"));
    emit panel.list()->activated(rows->index(0, 1));
    EXPECT_EQ(document->caretPosition(), std::make_pair(4, 5));

    ASSERT_TRUE(h.trigger(QStringLiteral("miLintFlr")));
    EXPECT_EQ(panel.scope(), mw::gui::ProblemsPanel::Scope::Folder);
    // The folder rows appear later than the trigger, so the test waits for them; the second row is
    // other.yml's finding.
    ASSERT_TRUE(waitFor([&] { return panel.rowCount() == 2; }));
    // Folder order: base.yml, then other.yml with its match that has no replacement.
    EXPECT_EQ(rows->index(1, 2).data().toString(), QStringLiteral("other.yml"));
    // Column 2 holds the file name; activating a row of a file that is not open opens it in a
    // second tab with the caret on the finding's line.
    emit panel.list()->activated(rows->index(1, 2));
    ASSERT_EQ(h.window->documents().count(), 2);
    mw::gui::EditorView* opened = h.window->documents().active();
    EXPECT_TRUE(opened->isTheFile(other));
    EXPECT_EQ(opened->caretPosition().first, 3);
    // Going to a problem of a file already open switches to its tab without a question.
    emit panel.list()->activated(rows->index(0, 0));
    EXPECT_EQ(h.window->documents().active(), document);
    // h.prompts records every question asked, and going back to base.yml must ask none.
    EXPECT_TRUE(h.prompts.questions.empty());
}

// Feeds the Go to line prompt five answers in turn: a bare line, a "line:column" pair with spaces
// around it, a line past the end, text that is not a number and a cancel (an empty optional).
TEST(GoToLine, AsksForALineAndGoesThere) {
    MainWindowHarness h;
    const QString file = h.dir.write(QStringLiteral("match/base.yml"),
                                     "matches:\n  - trigger: \":a\"\n    replace: x\n"
                                     "  - trigger: \":b\"\n    replace: y\n");
    mw::gui::EditorView* document = h.window->documents().openFile(file);
    using Answer = std::optional<QString>;
    h.prompts.texts = {Answer(QStringLiteral("4")), Answer(QStringLiteral(" 2:5 ")),
                       Answer(QStringLiteral("999")), Answer(QStringLiteral("two")), Answer()};
    h.trigger(QStringLiteral("ecGoToLine"));
    // A bare line number puts the caret at column 1.
    EXPECT_EQ(document->caretPosition(), std::make_pair(4, 1));
    h.trigger(QStringLiteral("ecGoToLine"));
    EXPECT_EQ(document->caretPosition(), std::make_pair(2, 5));
    h.trigger(QStringLiteral("ecGoToLine")); // past the end: the last line
    EXPECT_EQ(document->caretPosition().first, document->editor()->lines());
    // "two" is not a number. This yields the only question asked over all five answers, titled "Go
    // to line", and the caret stays on the last line through this and the cancel.
    h.trigger(QStringLiteral("ecGoToLine"));
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("Go to line"));
    h.trigger(QStringLiteral("ecGoToLine")); // cancelled: stays
    EXPECT_EQ(document->caretPosition().first, document->editor()->lines());
    // The command is also expected to be bound to Ctrl+G.
    EXPECT_EQ(h.window->commands().action(QStringLiteral("ecGoToLine"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+G")));
}
