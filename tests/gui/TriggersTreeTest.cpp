/*
 * Checks the triggers tree of the main window. Its captions follow the active document: a
 * placeholder when no YML file is open, a note when the file has no triggers, and one row per
 * match otherwise. Its menu's first two actions switch between name order and file order, and a
 * new document resets the order to file order. Clicking a row moves the editor caret to that
 * match's dash.
 */
#include "gui/editor/TriggersTree.h"
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "support/Printers.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;

TEST(TriggersTree, FollowsTheDocumentsAndItsSortModes) {
    MainWindowHarness h;
    auto& tree = h.window->triggers();
    EXPECT_EQ(tree.captions(), (QStringList{"Open a YML file to see triggers"}));

    const QString path = h.dir.write(QStringLiteral("match/base.yml"),
                                     "matches:\n  - trigger: \":b\"\n    replace: B\n"
                                     "  - trigger: \":a\"\n    replace: A\n");
    h.window->documents().openFile(path);
    // By default the rows keep the order of the file, ":b" before ":a".
    EXPECT_EQ(tree.captions(), (QStringList{"- trigger: \":b\"", "- trigger: \":a\""}));
    tree.menu()->actions().at(0)->trigger(); // "Sort by name"
    EXPECT_EQ(tree.captions(), (QStringList{"- trigger: \":a\"", "- trigger: \":b\""}));
    tree.menu()->actions().at(1)->trigger(); // "Sort per file"
    EXPECT_EQ(tree.captions().front(), QStringLiteral("- trigger: \":b\""));

    // Name order is chosen again, so the reset checked below is caused by the new document.
    tree.menu()->actions().at(0)->trigger();
    h.trigger(QStringLiteral("miNew"));
    EXPECT_EQ(tree.captions(), (QStringList{"Open a YML file to see triggers"}));
    EXPECT_TRUE(tree.menu()->actions().at(1)->isChecked()) << "a new document resets the sort";

    h.window->documents().openFile(h.dir.write(QStringLiteral("match/notes.md"), "# notes\n"));
    EXPECT_EQ(tree.captions(), (QStringList{"Open a YML file to see triggers"}));
    // A file with an empty `matches` gets its own caption, different from the one for a file that
    // is not YML.
    h.window->documents().openFile(h.dir.write(QStringLiteral("match/empty.yml"), "matches:\n"));
    EXPECT_EQ(tree.captions(), (QStringList{"No triggers in current file"}));
}

TEST(TriggersTree, AClickPutsTheCaretOnTheMatchsDash) {
    MainWindowHarness h;
    h.window->documents().openFile(h.dir.write(QStringLiteral("match/base.yml"),
                                               "matches:\n  - trigger: \":a\"\n    replace: A\n"
                                               "- trigger: \":flat\"\n  replace: F\n"));
    auto* tree = h.window->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QsciScintilla* editor = h.window->documents().active()->editor();
    struct Case {
        int node;
        int line;
        int column;
    };
    for (const Case c : {Case{0, 1, 2}, Case{1, 3, 0}}) {
        // The signal is emitted directly, which calls the tree's click handler without a mouse
        // event.
        Q_EMIT tree->itemClicked(tree->topLevelItem(c.node), 0);
        int line = -1;
        int column = -1;
        editor->getCursorPosition(&line, &column);
        EXPECT_EQ(line, c.line) << c.node;
        EXPECT_EQ(column, c.column) << c.node;
    }
}
