/*
 * Tests the three match browsers, for the active folder, imported matches and packages; each is a
 * modal dialog holding a tree of matches. Because the dialog runs its own loop, whenBrowser queues
 * the test body to run once the dialog is the active modal widget, and closes the dialog
 * afterwards if it is still shown. The command that opens the dialog is triggered after
 * whenBrowser is set up. writeFolder lays out two top-level files, a subfolder and a package, so
 * that the browsers' folder rules can be told apart.
 */
#include "MainWindowHarness.h"
#include "gui/analysis/MatchesBrowserDialog.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "support/Printers.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>
#include <functional>
#include <gtest/gtest.h>

using mw::gui::MatchesBrowserDialog;
using mw::gui::PromptButton;
using mw::test::MainWindowHarness;

namespace {

// Runs `act` on the browser that the command opens, once it shows (it reads its files before);
// a browser left open is closed afterwards.
void whenBrowser(std::function<void(MatchesBrowserDialog&)> act, int tries = 500) {
    // The first try is queued with no delay and later ones 10 ms apart. After 500 retries, about 5
    // seconds, the assert fails. The callable is moved into each new timer.
    QTimer::singleShot(tries == 500 ? 0 : 10, [act = std::move(act), tries]() mutable {
        auto* dialog = qobject_cast<MatchesBrowserDialog*>(QApplication::activeModalWidget());
        // No browser yet, since it reads its files before showing; try again with one fewer try
        // left.
        if (dialog == nullptr && tries > 0)
            return whenBrowser(std::move(act), tries - 1);
        ASSERT_NE(dialog, nullptr) << "no browser open";
        act(*dialog);
        // A double-click may already have closed the dialog, so it is rejected only while still
        // visible.
        if (dialog->isVisible())
            dialog->reject();
    });
}

QTreeWidgetItem* findItem(MatchesBrowserDialog& dialog, const QString& text) {
    // Searches every level of the tree for an exact text and returns the first hit, or null.
    const auto items = dialog.tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.front();
}

QStringList topLevelTexts(MatchesBrowserDialog& dialog) {
    QStringList texts;
    for (int i = 0; i < dialog.tree()->topLevelItemCount(); ++i)
        texts.append(dialog.tree()->topLevelItem(i)->text(0));
    // Sorted so that the check does not depend on the tree's order.
    texts.sort();
    return texts;
}

void doubleClick(MatchesBrowserDialog& dialog, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    // Emits the tree's signal directly, as a real double-click on column 0 would.
    emit dialog.tree()->itemDoubleClicked(item, 0);
}

QString selectedText(MatchesBrowserDialog& dialog) {
    const auto selected = dialog.tree()->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text(0);
}

// a.yml holds three matches: :hello with a label, a flow-list multi-trigger and a block-list
// multi-trigger. b.yml holds one, sub/c.yml one in a subfolder, and packages/p/package.yml one in
// a package.
void writeFolder(MainWindowHarness& h) {
    h.dir.write(QStringLiteral("match/a.yml"),
                "matches:\n  - trigger: \":hello\"\n    replace: \"Hello there\"\n"
                "    label: \"Greets\"\n"
                "  - triggers: [\":x\", ':y']\n    replace: XY\n"
                "  - triggers:\n      - \":p\"\n      - \":q\"\n    replace: PQ\n");
    h.dir.write(QStringLiteral("match/b.yml"), "matches:\n  - trigger: \":zz\"\n    replace: Z\n");
    h.dir.mkdir(QStringLiteral("match/sub"));
    h.dir.write(QStringLiteral("match/sub/c.yml"),
                "matches:\n  - trigger: \":deep\"\n    replace: D\n");
    h.dir.mkdir(QStringLiteral("match/packages/p"));
    h.dir.write(QStringLiteral("match/packages/p/package.yml"),
                "matches:\n  - trigger: \":pkg\"\n    replace: P\n");
}

} // namespace

// Answering No to the folder-level question keeps to the top level: 4 matches from a.yml and
// b.yml. Typing GREE in any case selects the Greets label, and clearing the search clears the
// selection.
TEST(ActiveFolderBrowser, ShowsTheFolderAndFindsByTyping) {
    MainWindowHarness h;
    writeFolder(h);
    // Queued before the trigger, since the folder-level question comes before the browser.
    h.prompts.answers.push_back(PromptButton::No);
    whenBrowser([](MatchesBrowserDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Matches in the active folder"));
        EXPECT_EQ(topLevelTexts(dialog),
                  (QStringList{":hello", ":zz", "[\":p\",\":q\"]", "[\":x\",':y']"}));
        ASSERT_NE(findItem(dialog, QStringLiteral("Greets")), nullptr);
        EXPECT_EQ(findItem(dialog, QStringLiteral("Greets"))->parent()->text(0),
                  QStringLiteral(":hello"));
        EXPECT_EQ(dialog.statusText(),
                  QStringLiteral("Found 4 matches from 2 YML files in the active folder"));
        dialog.setSearchText(QStringLiteral("GREE"));
        EXPECT_EQ(selectedText(dialog), QStringLiteral("Greets"));
        dialog.setSearchText(QString());
        EXPECT_EQ(selectedText(dialog), QString());
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("BtnMatches")));
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("Confirm folder level"));
}

// Yes adds subfolders: :deep from sub/c.yml is found but :pkg under packages is not, giving 5
// matches in 3 files.
TEST(ActiveFolderBrowser, SubfoldersLeaveOutPackages) {
    MainWindowHarness h;
    writeFolder(h);
    h.prompts.answers.push_back(PromptButton::Yes);
    whenBrowser([](MatchesBrowserDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(),
                  QStringLiteral("Matches in the active folder plus subfolders"));
        EXPECT_NE(findItem(dialog, QStringLiteral(":deep")), nullptr);
        EXPECT_EQ(findItem(dialog, QStringLiteral(":pkg")), nullptr);
        EXPECT_EQ(dialog.statusText(),
                  QStringLiteral("Found 5 matches from 3 YML files in the active folder"));
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("BtnMatches")));
}

// For each node, a double-click closes the browser and opens the file holding the match with text
// selected. For the flow-list multi-trigger, only the text up to the first trigger is selected,
// and a label node selects the label.
TEST(ActiveFolderBrowser, DoubleClickOpensTheFileAtTheMatch) {
    struct Case {
        const char* node;
        const char* file;
        const char* selected;
    };
    for (const Case& c : {Case{":zz", "b.yml", ":zz"}, Case{"[\":x\",':y']", "a.yml", "[\":x\","},
                          Case{"Greets", "a.yml", "Greets"}}) {
        // A fresh harness for each case, since each case ends with a file open.
        MainWindowHarness h;
        writeFolder(h);
        h.prompts.answers.push_back(PromptButton::No);
        bool closed = false;
        whenBrowser([&c, &closed](MatchesBrowserDialog& dialog) {
            doubleClick(dialog, findItem(dialog, QString::fromUtf8(c.node)));
            closed = !dialog.isVisible();
        });
        EXPECT_TRUE(h.trigger(QStringLiteral("BtnMatches")));
        EXPECT_TRUE(closed) << c.node;
        mw::gui::EditorView* document = h.window->documents().active();
        ASSERT_NE(document, nullptr) << c.node;
        EXPECT_EQ(QFileInfo(document->fileName()).fileName(), QString::fromUtf8(c.file));
        EXPECT_EQ(document->editor()->selectedText(), QString::fromUtf8(c.selected));
        // The window gives its keyboard focus to the editor when the browser has closed.
        EXPECT_EQ(h.window->focusWidget(), document->editor());
    }
}

// Double-clicking the block-list multi-trigger gives a not-found message as the second prompt,
// leaves the browser open and opens no file.
TEST(ActiveFolderBrowser, BlockListMultiTriggerIsNotFound) {
    MainWindowHarness h;
    writeFolder(h);
    h.prompts.answers.push_back(PromptButton::No);
    bool stillOpen = false;
    whenBrowser([&stillOpen](MatchesBrowserDialog& dialog) {
        doubleClick(dialog, findItem(dialog, QStringLiteral("[\":p\",\":q\"]")));
        stillOpen = dialog.isVisible();
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("BtnMatches")));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(h.prompts.questions.size(), 2u);
    EXPECT_EQ(h.prompts.questions[1].title, QStringLiteral("Match not found"));
    EXPECT_EQ(h.prompts.questions[1].text,
              QStringLiteral("Match not found - foreign character error"));
    EXPECT_EQ(h.window->documents().count(), 0);
}

// a.yml imports lib/x.yml by its native path, and the broken file sets the error indicator. The
// tree has one top-level node for the imported file, and search selects the label. Double-clicking
// the file node keeps the dialog open, while a match node opens the file.
TEST(ImportedMatchesBrowser, FileNodesAndLeavesOnlySearch) {
    MainWindowHarness h;
    const QString lib =
        h.dir.write(QStringLiteral("lib/x.yml"), "matches:\n  - trigger: \":imp\"\n    replace: I\n"
                                                 "    label: \"Imp label\"\n");
    h.dir.write(QStringLiteral("match/a.yml"),
                "imports:\n  - \"" + QDir::toNativeSeparators(lib).toUtf8() + "\"\n");
    h.dir.write(QStringLiteral("match/broken.yml"), "matches:\n  - trigger: [unclosed\n");
    whenBrowser([&lib](MatchesBrowserDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("TfImpMatches"));
        ASSERT_EQ(dialog.tree()->topLevelItemCount(), 1);
        QTreeWidgetItem* file = dialog.tree()->topLevelItem(0);
        // Compared with forward slashes, since the node shows the native path.
        EXPECT_EQ(QDir::fromNativeSeparators(file->text(0)), lib);
        auto* indicator = dialog.findChild<QToolButton*>(QStringLiteral("PopError"));
        ASSERT_NE(indicator, nullptr);
        EXPECT_FALSE(indicator->isHidden());
        dialog.setSearchText(QStringLiteral("imp"));
        EXPECT_EQ(selectedText(dialog), QStringLiteral("Imp label"));
        doubleClick(dialog, file);
        EXPECT_TRUE(dialog.isVisible());
        doubleClick(dialog, findItem(dialog, QStringLiteral(":imp")));
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("miImpMatch")));
    ASSERT_NE(h.window->documents().active(), nullptr);
    EXPECT_EQ(h.window->documents().active()->fileName(), QDir::toNativeSeparators(lib));
}

// The settings are rewritten with PkgFolder and the window restarted, so the browser reads the
// packages folder. It lists only :pkg, and a double-click opens package.yml.
TEST(PackagesBrowser, ReadsThePackagesFolderFromTheSettings) {
    MainWindowHarness h;
    writeFolder(h);
    const QString packages = h.dir.filePath(QStringLiteral("match/packages"));
    // ActiveFolder is written again, because this replaces the whole settings file.
    h.dir.write(QStringLiteral("Matchwright.ini"),
                "[ComponentProps]\nActiveFolder=" + h.matchFolder().toUtf8() +
                    "\nPkgFolder=" + packages.toUtf8() + "\n");
    h.restart();
    whenBrowser([](MatchesBrowserDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("TfPkgMatches"));
        EXPECT_EQ(topLevelTexts(dialog), QStringList{":pkg"});
        EXPECT_EQ(dialog.statusText(), QStringLiteral("Found 1 matches from 1 packages"));
        doubleClick(dialog, findItem(dialog, QStringLiteral(":pkg")));
    });
    EXPECT_TRUE(h.trigger(QStringLiteral("miPkgMatch")));
    ASSERT_NE(h.window->documents().active(), nullptr);
    EXPECT_EQ(QDir::fromNativeSeparators(h.window->documents().active()->fileName()),
              packages + QStringLiteral("/p/package.yml"));
}
