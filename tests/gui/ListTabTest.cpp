/*
 * Drives the List tab of the main window through a MainWindowHarness. It checks the starting state
 * of the trigger-type boxes and the Select all button, that captions fit the panel, and the text
 * of the match list that the List button writes into a new report tab. Each test builds its own
 * harness, writes YAML into the harness's match folder, clicks widgets found by object name, and
 * then reads back tabs, scripted prompts and the error toolbar. It also covers the file
 * information dialog, opened from a tab or from the file list. Because that dialog runs modally,
 * its contents are read from a zero-delay timer.
 */
#include "GuiWaits.h"
#include "MainWindowHarness.h"
#include "gui/analysis/AnalysisCommands.h"
#include "gui/analysis/FileInfoDialog.h"
#include "gui/analysis/ProblemsController.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/LiveValidation.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/workspace/FileListPanel.h"
#include "support/Printers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using mw::gui::PromptIcon;
using mw::test::MainWindowHarness;

namespace {

// Finds a descendant of the window by object name and type. A missing or wrongly typed widget
// records a non-fatal failure that names it, and null is returned to the caller.
template <typename Widget> Widget* child(MainWindowHarness& h, const char* name) {
    auto* widget = h.window->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void clickBox(MainWindowHarness& h, const char* name) {
    child<QCheckBox>(h, name)->click();
}

// Clicks List and then drains the event queue, so that any tab or prompt the click causes is in
// place before the test checks.
void clickList(MainWindowHarness& h) {
    child<QPushButton>(h, "BtnList")->click();
    QApplication::processEvents();
}

// Turns Windows line ends into \n, so the expectations can be written with \n alone whatever line
// ending the editor holds. Callers check the document count first, since this reads the active
// tab.
QString activeText(MainWindowHarness& h) {
    return h.window->documents().active()->text().replace(QStringLiteral("\r\n"),
                                                          QStringLiteral("\n"));
}

// Two matches in one file: a single trigger with a label, and a multi-trigger with two triggers.
// The list tests count these as 2 matches from 1 YML file.
const QByteArray kBase = "matches:\n"
                         "  - trigger: \":hi\"\n    replace: Hello\n    label: Greeting\n"
                         "  - triggers: [\":a\", \":b\"]\n    replace: AB\n";

} // namespace

// Starts with all five boxes clear and the label choice on All. Select all ticks every box and
// then disables itself.
TEST(ListTab, ControlsStartAsDescribedAndSelectAllFollowsTheBoxes) {
    MainWindowHarness h;
    QWidget* page = h.window->findChild<QWidget*>(QStringLiteral("TabList"));
    ASSERT_NE(page, nullptr);
    for (const char* name :
         {"ChkListFile", "ChkListImp", "ChkListStd", "ChkListMulti", "ChkListRegex"})
        EXPECT_FALSE(child<QCheckBox>(h, name)->isChecked()) << name;
    EXPECT_TRUE(child<QRadioButton>(h, "RadLblAll")->isChecked());
    EXPECT_EQ(child<QCheckBox>(h, "ChkListFile")->text(),
              QStringLiteral("List matches by file with filenames"));
    QPushButton* selectAll = child<QPushButton>(h, "BtnListAll");
    EXPECT_EQ(selectAll->text(), QStringLiteral("Select all"));
    selectAll->click();
    for (const char* name :
         {"ChkListFile", "ChkListImp", "ChkListStd", "ChkListMulti", "ChkListRegex"})
        EXPECT_TRUE(child<QCheckBox>(h, name)->isChecked()) << name;
    // With every box ticked there is nothing left to select, so the button is off; clearing one
    // box turns it on again.
    EXPECT_FALSE(selectAll->isEnabled());
    clickBox(h, "ChkListImp");
    EXPECT_TRUE(selectAll->isEnabled());
    // Ticking the box again brings back the all-ticked state by hand rather than through the
    // button.
    clickBox(h, "ChkListImp");
    // Back in the all-selected state the button keeps its state.
    EXPECT_TRUE(selectAll->isEnabled());
}

// Shows the List page first so its layout exists. It then checks that the left panel starts at 256
// pixels, or at its minimum width if that is larger. No box or radio button may be narrower than
// its size hint, which would clip its caption.
TEST(ListTab, EveryCaptionFitsThePanelAtItsDefaultWidth) {
    MainWindowHarness h;
    auto* tabs = h.window->findChild<QTabWidget*>(QStringLiteral("PgCtrlFile"));
    tabs->setCurrentWidget(h.window->findChild<QWidget*>(QStringLiteral("TabList")));
    // Lets the page switch lay out the widgets before their widths are read.
    QApplication::processEvents();
    const QWidget* panel = h.window->findChild<QWidget*>(QStringLiteral("PnlLt"));
    EXPECT_EQ(panel->width(), std::max(256, panel->minimumWidth())) << "the default width";
    for (const char* name : {"ChkListFile", "ChkListImp", "ChkListStd", "ChkListMulti",
                             "ChkListRegex", "RadLblWith", "RadLblWo", "RadLblAll"}) {
        const auto* box = h.window->findChild<QAbstractButton*>(QString::fromLatin1(name));
        EXPECT_GE(box->width(), box->sizeHint().width()) << name << " is cut";
    }
}

// Select all followed by clearing ChkListImp leaves the by-file box and the standard, multi and
// regex boxes ticked, so the first list groups matches under their file.
TEST(ListTab, ListsTheExampleByFileAndSortedInANewTab) {
    MainWindowHarness h;
    h.dir.write(QStringLiteral("match/base.yml"), kBase);
    child<QPushButton>(h, "BtnListAll")->click();
    clickBox(h, "ChkListImp");
    clickList(h);
    ASSERT_EQ(h.window->documents().count(), 1);
    // The header shows the folder with native separators, so the expected text uses the same form.
    const QString folder = QDir::toNativeSeparators(h.matchFolder());
    // Worked case: :hi is listed with its replace and label, then the multi-trigger as [:a, :b].
    // The footer totals 2 matches in 1 file.
    EXPECT_EQ(activeText(h), QStringLiteral("Match list sorted by YML file for folder: \n") +
                                 folder +
                                 QStringLiteral("\n---\nMatch file: \nbase.yml\n---\n"
                                                "Trigger  = :hi\n Replace = Hello\n"
                                                "   Label = Greeting\n"
                                                "Multi    = [:a, :b]\n Replace = AB\n"
                                                "---\nMatch count: 2; YML file count: 1\n---"));
    // Clearing the by-file box gives a list sorted by trigger, where [:a, :b] comes before :hi.
    // Each run opens a further tab, so the count rises to 2.
    clickBox(h, "ChkListFile");
    clickList(h);
    ASSERT_EQ(h.window->documents().count(), 2);
    EXPECT_EQ(activeText(h), QStringLiteral("Match list sorted by trigger for folder: \n") +
                                 folder +
                                 QStringLiteral("\n---\nMulti    = [:a, :b]\n Replace = AB\n"
                                                "Trigger  = :hi\n Replace = Hello\n"
                                                "   Label = Greeting\n"
                                                "---\nMatch count: 2: YML file count: 1\n---"));
    // Neither run of the list raised a prompt.
    EXPECT_TRUE(h.prompts.questions.empty());
}

// With every trigger type clear, List shows an error and opens nothing. With only regex ticked,
// the example has no regex matches, so a second message says none were found, and still no tab
// opens.
TEST(ListTab, NothingToListGivesAMessageAndNoTab) {
    MainWindowHarness h;
    h.dir.write(QStringLiteral("match/base.yml"), kBase);
    clickList(h);
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("No triggers included"));
    EXPECT_EQ(h.prompts.questions[0].text, QStringLiteral("Select at least one type of trigger"));
    EXPECT_EQ(h.prompts.questions[0].icon, PromptIcon::Error);
    clickBox(h, "ChkListRegex");
    clickList(h);
    ASSERT_EQ(h.prompts.questions.size(), 2u);
    EXPECT_EQ(h.prompts.questions[1].title, QStringLiteral("No matches found"));
    EXPECT_EQ(h.prompts.questions[1].text, QStringLiteral("Using the currently selected options\r\n"
                                                          "no matches found in the active folder"));
    EXPECT_EQ(h.window->documents().count(), 0);
}

// Only standard triggers are ticked, so of the good file's two matches only :hi is listed. The
// broken file still counts as a YML file, giving 1 match in 2 files. The error toolbar shows once
// the list tab is open.
TEST(ListTab, ParserErrorsShowTheErrorToolbarAfterTheList) {
    MainWindowHarness h;
    h.dir.write(QStringLiteral("match/base.yml"), kBase);
    h.dir.write(QStringLiteral("match/broken.yml"), "matches:\n  - trigger: [unclosed\n");
    clickBox(h, "ChkListStd");
    clickList(h);
    ASSERT_EQ(h.window->documents().count(), 1);
    EXPECT_TRUE(activeText(h).endsWith(QStringLiteral("Match count: 1: YML file count: 2\n---")));
    auto* toolbar = child<QToolBar>(h, "TBError");
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_EQ(h.window->errorWindow()->statusText(),
              QStringLiteral("YAML parser error on loading file"));
}

// Opens a good file, a broken file and an untitled tab in turn, and reads what the modal info
// dialog shows for each.
TEST(FileInfoDialog, DescribesTheCurrentTabsFileOrItsParserError) {
    MainWindowHarness h;
    const QString good = h.dir.write(QStringLiteral("match/base.yml"), kBase);
    const QString bad =
        h.dir.write(QStringLiteral("match/broken.yml"), "matches:\n  - trigger: [unclosed\n");
    // What the dialog showed, copied out before the dialog is closed.
    struct Seen {
        QString text, status;
        bool indicator = false;
    };
    // Opens `path` in a tab and shows its information; with no path, asks for a file's
    // information without one.
    const auto open = [&h](const QString& path) {
        if (!path.isEmpty())
            EXPECT_NE(h.window->documents().openFile(path, true), nullptr);
        Seen seen;
        // The dialog runs its own modal loop, so this check is queued to run inside it. It copies
        // the texts and whether the error indicator is shown, then rejects the dialog so the call
        // below returns.
        QTimer::singleShot(0, [&seen] {
            auto* dialog =
                qobject_cast<mw::gui::FileInfoDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen.text = dialog->reportText();
            seen.status = dialog->statusText();
            auto* indicator = dialog->findChild<QToolButton*>(QStringLiteral("PopError"));
            seen.indicator = indicator != nullptr && !indicator->isHidden();
            dialog->reject();
        });
        // An untitled tab has no path, so the dialog is called directly with an empty name rather
        // than through the command.
        if (path.isEmpty())
            mw::gui::showFileInfo(*h.window, QString());
        else
            EXPECT_TRUE(h.trigger(QStringLiteral("iFileInfo")));
        return seen;
    };
    const Seen report = open(good);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("Filename: base.yml\n")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral("Match count: 2\n")));
    EXPECT_EQ(report.status, QStringLiteral("Current file: base.yml"));
    EXPECT_FALSE(report.indicator);

    // For the broken file the report is empty, the status names the parser error, the indicator
    // shows, and the error window holds the parser report.
    const Seen failed = open(bad);
    EXPECT_TRUE(failed.text.isEmpty());
    EXPECT_EQ(failed.status, QStringLiteral("YAML parser error encountered in current file"));
    EXPECT_TRUE(failed.indicator);
    EXPECT_TRUE(h.window->errorWindow()->reportText().startsWith(
        QStringLiteral("YAML parser error on loading file:")));

    h.window->documents().newDocument();
    // The iFileInfo command does not run for an untitled tab, so trigger returns false.
    EXPECT_FALSE(h.trigger(QStringLiteral("iFileInfo"))) << "an untitled tab has no file";
    const Seen untitled = open(QString());
    EXPECT_EQ(untitled.text, QStringLiteral("Error - unable to get file information"));
}

// Restarts after writing base.yml so the new window's list is built with the file in it. It then
// selects that row and runs the YML file info action from the list's menu.
TEST(FileInfoDialog, OpensFromTheFileListOnTheSelectedFile) {
    MainWindowHarness h;
    h.dir.write(QStringLiteral("match/base.yml"), kBase);
    h.restart();
    mw::gui::FileListPanel& files = h.window->fileList();
    const auto rows = files.list()->findItems(QStringLiteral("base"), Qt::MatchStartsWith);
    ASSERT_FALSE(rows.isEmpty());
    files.list()->setCurrentItem(rows.front());
    QAction* item = nullptr;
    for (QAction* action : files.menu()->actions())
        if (action->text() == QStringLiteral("YML file info"))
            item = action;
    ASSERT_NE(item, nullptr);
    // Called as it would be before the menu shows; the action is then required to be enabled for
    // the selected row.
    ASSERT_TRUE(files.prepareMenu());
    ASSERT_TRUE(item->isEnabled());
    QString status;
    // Queued for the dialog's modal loop, as in the test above.
    QTimer::singleShot(0, [&status] {
        auto* dialog = qobject_cast<mw::gui::FileInfoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        status = dialog->statusText();
        dialog->reject();
    });
    item->trigger();
    EXPECT_EQ(status, QStringLiteral("Current file: base.yml"));
}

// A match list is a report coloured as YAML, not a match file: live validation leaves it alone,
// while the same text in an ordinary new tab gets the parser's error.
TEST(ListTab, TheListIsAReportThatLiveValidationLeavesAlone) {
    MainWindowHarness h;
    h.dir.write(QStringLiteral("match/base.yml"), kBase);
    child<QPushButton>(h, "BtnListAll")->click();
    clickList(h);
    ASSERT_EQ(h.window->documents().count(), 1);
    mw::gui::EditorView* list = h.window->documents().active();
    EXPECT_TRUE(list->isReport());
    // The same text opened in an ordinary tab, which is not a report.
    mw::gui::EditorView* copy = h.window->documents().openTextInNewTab(list->text());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isReport());

    auto& live = h.window->problems().live();
    // The copy is checked first and its findings awaited, which sets how long a check may take.
    live.checkNow(copy);
    ASSERT_TRUE(mw::test::waitFor([&] { return !live.findingsOf(copy).empty(); }));
    live.checkNow(list);
    // The copy's check took its time; the list's would have finished well within it.
    EXPECT_FALSE(mw::test::waitFor([&] { return !live.findingsOf(list).empty(); }, 300));
}
