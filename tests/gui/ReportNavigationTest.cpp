/*
 * Tests that report lines in the YAML check's error window and in the duplicate check dialog open
 * the file they name at the reported position. Each dialog is modal, so the test schedules its
 * interaction with whenModal before triggering the menu command. That interaction runs inside the
 * dialog's event loop, and the checks after trigger() run once the dialog has closed.
 */
#include "GuiWaits.h"
#include "MainWindowHarness.h"
#include "gui/analysis/DuplicateCheckDialog.h"
#include "gui/analysis/YamlCheckDialog.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/ErrorWindow.h"
#include "support/Printers.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;
using mw::test::whenModal;

namespace {

// Double-clicks the line of `box` that holds `text` (the `nth` such line, from 0).
void doubleClickLine(QPlainTextEdit* box, const QString& text, int nth = 0) {
    // Walks the text blocks of the box in order; nth counts down past earlier matching lines, so
    // the match with index nth from 0 gets the click.
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text() != text || nth-- > 0)
            continue;
        // The click lands at the centre of the block's cursor rectangle, in viewport coordinates,
        // and is sent to the viewport as a real double-click would be.
        const QPoint at = box->cursorRect(QTextCursor(block)).center();
        QMouseEvent click(QEvent::MouseButtonDblClick, at, box->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &click);
        return;
    }
    // No block matched: the test records a failure and carries on.
    ADD_FAILURE() << "no line " << text.toStdString();
}

} // namespace

TEST(ReportNavigation, TheYamlChecksErrorWindowTakesTheUserToTheLine) {
    MainWindowHarness h;
    const QString broken = h.dir.write(QStringLiteral("match/b.yml"),
                                       "matches:\n  - trigger: \":b\"\n    replace: x: y\n");
    // Set inside the dialog's loop: true when the double-click closed both the check dialog and
    // the error window in order to show the file.
    bool closedBehind = false;
    whenModal<mw::gui::YamlCheckDialog>([&](mw::gui::YamlCheckDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BtnChk"))->click();
        mw::gui::ErrorWindow* errors = h.window->errorWindow();
        // The error window is shown over the dialog; its report names b.yml by its
        // native-separator path, which is the line that gets clicked.
        h.window->showErrorWindow(&dialog);
        auto* memo = errors->findChild<QPlainTextEdit*>(QStringLiteral("MemoError"));
        doubleClickLine(memo, QDir::toNativeSeparators(broken));
        closedBehind = !dialog.isVisible() && !errors->isVisible();
    });
    h.trigger(QStringLiteral("miYmlChk"));
    EXPECT_TRUE(closedBehind);
    mw::gui::EditorView* opened = h.window->documents().active();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isTheFile(broken));
    // "(3:14) YAML Scanner Error: mapping values are not allowed in this context"
    EXPECT_EQ(opened->caretPosition(), std::make_pair(3, 15));
}

TEST(ReportNavigation, ADuplicateReportLineOpensThatDefinition) {
    MainWindowHarness h;
    const QString a = h.dir.write(QStringLiteral("match/a.yml"),
                                  "matches:\n  - trigger: \":sig\"\n    replace: A\n\n"
                                  "  - trigger: \":sig\"\n    replace: B\n");
    h.dir.write(QStringLiteral("match/b.yml"), "matches:\n  - trigger: \":sig\"\n    replace: C\n");
    whenModal<mw::gui::DuplicateCheckDialog>([&](mw::gui::DuplicateCheckDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BtnChk"))->click();
        auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoChk"));
        doubleClickLine(memo, QStringLiteral("  \u2022 a.yml"), 1);
    });
    h.trigger(QStringLiteral("miDupChk"));
    mw::gui::EditorView* opened = h.window->documents().active();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isTheFile(a));
    EXPECT_EQ(opened->caretPosition(), std::make_pair(5, 14));
}
