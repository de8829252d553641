/*
 * Tests editor behaviour in the main window: SyncEdit blocks, incremental search, link underlining
 * and Ctrl+click, the gutter's context menu, the theme switch around print preview, and toolbar
 * icons. Each test opens a document through the harness and works on its QsciScintilla editor. The
 * helpers deliver key events with sendEvent, so each key is handled before the call returns. They
 * set and read the selection with Scintilla messages, whose positions are byte offsets; the texts
 * here are ASCII, so these equal character indexes.
 */
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/IncrementalSearchController.h"
#include "gui/editor/LinkHighlighter.h"
#include "gui/editor/PrintController.h"
#include "gui/editor/SyncEditController.h"
#include "gui/shell/AppearanceController.h"
#include "gui/shell/CommandRegistry.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;
using Sci = QsciScintillaBase;

namespace {

// Sends a KeyPress alone, with no matching release, straight to the widget.
void press(QWidget* target, int key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

// Qt key codes for letters equal their upper-case code points, so 'd' is sent as Qt::Key_D with
// the text "d".
void type(QWidget* target, const QString& text) {
    for (const QChar c : text)
        press(target, c.toUpper().unicode(), QString(c));
}

// Anchor at start, caret at end. The casts pick the SendScintilla overload that takes an unsigned
// wParam and a long lParam.
void select(QsciScintilla* editor, long start, long end) {
    editor->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(start), end);
}

QString selection(QsciScintilla* editor) {
    return editor->selectedText();
}

long selectionStart(QsciScintilla* editor) {
    return editor->SendScintilla(Sci::SCI_GETSELECTIONSTART);
}

} // namespace

TEST(SyncEdit, GutterButtonsCreateAndRemoveABlockWhoseWordsChangeTogether) {
    MainWindowHarness h;
    const QString text = QStringLiteral("foo: 1\nx: foo + foo\nfoo: 2\n");
    QsciScintilla* editor = h.newDocument(text);
    auto& sync = h.window->documents().active()->syncEdit();

    select(editor, 0, text.indexOf(QStringLiteral("\nfoo: 2"))); // lines 1 and 2
    EXPECT_EQ(sync.buttonHint(1), QStringLiteral("Create SyncEdit block"));
    EXPECT_EQ(sync.buttonHint(0), QString());
    EXPECT_TRUE(editor->markersAtLine(1) != 0);
    sync.clickButton(1);
    ASSERT_NE(sync.block(), nullptr);
    EXPECT_EQ(sync.buttonHint(1), QStringLiteral("Remove SyncEdit block"));

    editor->SendScintilla(Sci::SCI_GOTOPOS, 1UL); // inside the first "foo"
    ASSERT_EQ(sync.block()->active().size(), 3u);
    editor->SendScintilla(Sci::SCI_GOTOPOS, 3UL);
    type(editor, QStringLiteral("d"));
    QApplication::processEvents();
    EXPECT_EQ(editor->text(), QStringLiteral("food: 1\nx: food + food\nfoo: 2\n"));
    // The keystroke and its repeats are one undo step.
    editor->undo();
    EXPECT_EQ(editor->text(), text);

    // Clicking the same line's button removes the block and its gutter marker.
    sync.clickButton(1);
    EXPECT_EQ(sync.block(), nullptr);
    EXPECT_EQ(editor->markersAtLine(1), 0u);
    type(editor, QStringLiteral("z"));
    // The caret is still at offset 3, and with no block only that one word changes.
    EXPECT_EQ(editor->text(), QStringLiteral("fooz: 1\nx: foo + foo\nfoo: 2\n"));
}

TEST(SyncEdit, EscapeOrAnEditAcrossTheRangeEndsTheBlock) {
    MainWindowHarness h;
    QsciScintilla* editor = h.newDocument(QStringLiteral("a a b\n"));
    auto& sync = h.window->documents().active()->syncEdit();
    select(editor, 0, 3);
    ASSERT_TRUE(sync.createFromSelection());
    // Escape ends the block.
    press(editor, Qt::Key_Escape);
    EXPECT_EQ(sync.block(), nullptr);

    select(editor, 0, 3);
    ASSERT_TRUE(sync.createFromSelection());
    // Replacing the whole text is an edit across the block's range. processEvents lets the block
    // react before the check.
    editor->setText(QStringLiteral("other"));
    QApplication::processEvents();
    EXPECT_EQ(sync.block(), nullptr);
}

TEST(SyncEdit, RangeColoursFollowTheTheme) {
    MainWindowHarness h;
    h.newDocument(QStringLiteral("a a\n"));
    // Reads the foreground colour Scintilla holds for an indicator.
    auto fore = [&h](int indicator) {
        return h.window->documents().active()->editor()->SendScintilla(
            Sci::SCI_INDICGETFORE, static_cast<unsigned long>(indicator));
    };
    auto& sync = h.window->documents().active()->syncEdit();
    // Scintilla keeps colours as 0xBBGGRR.
    EXPECT_EQ(fore(sync.rangeIndicator()), 0xE0FFE0);
    EXPECT_EQ(fore(sync.activeIndicator()), 0xFF0000);
    // The colours must change with the theme.
    h.trigger(QStringLiteral("iTheme6")); // Graphite, dark
    EXPECT_EQ(fore(sync.rangeIndicator()), 0x8E6D5E);
    EXPECT_EQ(fore(sync.activeIndicator()), 0xFFFFFF);
}

TEST(IncrementalSearch, TypedTextSearchesShowsInTheStatusBarAndSearchNextContinues) {
    MainWindowHarness h;
    QsciScintilla* editor = h.newDocument(QStringLiteral("beta alpha Alpha ALPS\n"));
    editor->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    ASSERT_TRUE(h.trigger(QStringLiteral("ecIncSearch")));
    EXPECT_TRUE(h.window->incrementalSearch().running());
    EXPECT_EQ(h.window->incrementalSearchStatus(), QStringLiteral("Incremental search: "));
    // Offsets in the text: "alpha" 5, "Alpha" 11, "ALPS" 17. The search runs from caret 0, so
    // "alp" first matches at 5. Adding "s" leaves only ALPS at 17.
    type(editor, QStringLiteral("alp"));
    EXPECT_EQ(h.window->incrementalSearchStatus(), QStringLiteral("Incremental search: alp"));
    EXPECT_EQ(selection(editor), QStringLiteral("alp"));
    EXPECT_EQ(selectionStart(editor), 5);
    type(editor, QStringLiteral("s"));
    EXPECT_EQ(selection(editor), QStringLiteral("ALPS")); // case ignored
    // Backspace shortens the search text back to "alp", so the match returns to 5. The keys never
    // reach the document.
    press(editor, Qt::Key_Backspace);
    EXPECT_EQ(selectionStart(editor), 5);
    EXPECT_EQ(editor->text(), QStringLiteral("beta alpha Alpha ALPS\n")); // nothing typed in
    // Return ends the search, clears its status text, and status field 2 shows the caret again.
    press(editor, Qt::Key_Return);
    EXPECT_FALSE(h.window->incrementalSearch().running());
    EXPECT_EQ(h.window->incrementalSearchStatus(), QString());
    EXPECT_TRUE(h.window->statusText(2).startsWith(QStringLiteral("Caret at ")));

    // Search next runs from the match at 5 to 11, then 17, then wraps to 5.
    ASSERT_TRUE(h.trigger(QStringLiteral("ecSearchNext")));
    EXPECT_EQ(selectionStart(editor), 11);
    h.trigger(QStringLiteral("ecSearchNext"));
    h.trigger(QStringLiteral("ecSearchNext")); // wraps around
    EXPECT_EQ(selectionStart(editor), 5);
}

TEST(IncrementalSearch, CaseCountsWhenTheFindOptionsSaySoAndEscapeEnds) {
    MainWindowHarness h;
    QsciScintilla* editor = h.newDocument(QStringLiteral("alpha Alpha\n"));
    editor->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    h.window->findOptions().caseSensitive = true;
    h.trigger(QStringLiteral("ecIncSearch"));
    type(editor, QStringLiteral("Al"));
    // With case counted, "Al" skips "alpha" and matches "Alpha" at 6.
    EXPECT_EQ(selectionStart(editor), 6);
    press(editor, Qt::Key_Escape);
    EXPECT_FALSE(h.window->incrementalSearch().running());
    // The last search text is kept in the find options.
    EXPECT_EQ(h.window->findOptions().text, QStringLiteral("Al"));
    // After the search, keys edit the text again: the match is replaced.
    type(editor, QStringLiteral("x"));
    EXPECT_EQ(editor->text(), QStringLiteral("alpha xpha\n"));
}

TEST(Links, AddressesAreUnderlinedAndOnlyCtrlClickOpensThem) {
    MainWindowHarness h;
    const QString text = QStringLiteral(
        "see https://espanso.org/docs now\nmail me@example.com\nfile:///etc/passwd\n");
    QsciScintilla* editor = h.newDocument(text);
    auto& links = h.window->documents().active()->links();
    links.refresh();
    auto underlined = [&](qsizetype at) {
        return editor->SendScintilla(Sci::SCI_INDICATORVALUEAT,
                                     static_cast<unsigned long>(links.indicator()),
                                     static_cast<long>(at)) != 0;
    };
    EXPECT_TRUE(underlined(text.indexOf(QStringLiteral("espanso"))));
    EXPECT_FALSE(underlined(text.indexOf(QStringLiteral("now"))));
    EXPECT_TRUE(underlined(text.indexOf(QStringLiteral("example"))));
    EXPECT_FALSE(underlined(text.indexOf(QStringLiteral("etc"))));

    // Aims one character into the word, then 2 and 3 pixels past that character's corner to land
    // inside its glyph. It sends a press and a release with the given modifiers to the editor's
    // viewport.
    auto click = [&](const QString& word, Qt::KeyboardModifiers modifiers) {
        const auto at = static_cast<unsigned long>(text.indexOf(word) + 1);
        const QPoint point(
            static_cast<int>(editor->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, at)) + 2,
            static_cast<int>(editor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, at)) + 3);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, editor->viewport()->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              modifiers);
            QApplication::sendEvent(editor->viewport(), &event);
        }
    };
    // A plain click must open nothing.
    click(QStringLiteral("espanso"), Qt::NoModifier);
    EXPECT_TRUE(h.prompts.openedUrls.isEmpty());
    click(QStringLiteral("espanso"), Qt::ControlModifier);
    click(QStringLiteral("example"), Qt::ControlModifier);
    click(QStringLiteral("etc"), Qt::ControlModifier);
    // The e-mail address gains a mailto: prefix. The file: URL opens nothing even with Ctrl held.
    EXPECT_EQ(h.prompts.openedUrls,
              (QStringList{"https://espanso.org/docs", "mailto:me@example.com"}));
}

TEST(GutterMenu, RightClickOnTheGutterOffersUnfoldAndFoldAll) {
    MainWindowHarness h;
    QsciScintilla* editor = h.newDocument(QStringLiteral("matches:\n  - trigger: a\n"));
    QMenu* menu = h.window->gutterMenu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* action : menu->actions())
        captions.append(action->text());
    EXPECT_EQ(captions, (QStringList{"Unfold all", "Fold all"}));
    // Unfold all starts checked.
    EXPECT_TRUE(h.window->commands().action(QStringLiteral("iUnfoldAll"))->isChecked());

    // A point 20 pixels past the gutter is in the text, where a right-click must not show the
    // gutter menu. At x=3 it is in the gutter, where it must.
    const QPoint inText(h.window->documents().active()->gutterWidth() + 20, 5);
    QContextMenuEvent textClick(QContextMenuEvent::Mouse, inText,
                                editor->viewport()->mapToGlobal(inText));
    QApplication::sendEvent(editor->viewport(), &textClick);
    EXPECT_FALSE(menu->isVisible());
    const QPoint inGutter(3, 5);
    QContextMenuEvent gutterClick(QContextMenuEvent::Mouse, inGutter,
                                  editor->viewport()->mapToGlobal(inGutter));
    QApplication::sendEvent(editor->viewport(), &gutterClick);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // Fold all and Unfold all act as a pair: checking one unchecks the other.
    h.trigger(QStringLiteral("iFoldAll"));
    EXPECT_TRUE(h.window->commands().action(QStringLiteral("iFoldAll"))->isChecked());
    EXPECT_FALSE(h.window->commands().action(QStringLiteral("iUnfoldAll"))->isChecked());
}

TEST(PrintPreview, DarkThemeSwitchesToTheFirstThemeWhileThePreviewRuns) {
    MainWindowHarness h;
    h.newDocument(QStringLiteral("matches: []\n"));
    // Theme 6 is a dark theme.
    h.trigger(QStringLiteral("iTheme6")); // Graphite
    struct Seen {
        bool minimized = false;
        bool darkFlag = false;
        int theme = -1;
        bool storedFirst = false;
    } seen;
    // Replaces the preview with a callback that records the window's state while the preview runs.
    h.window->printing().setPreviewRunner([&](QPrintPreviewDialog&) {
        seen.minimized = h.window->isMinimized();
        seen.darkFlag = h.window->darkTheme();
        seen.theme = h.window->appearance().themeIndex();
        seen.storedFirst = h.settingsText().contains(QStringLiteral("AppTheme=0"));
    });
    ASSERT_TRUE(h.trigger(QStringLiteral("actPrnPre")));
    // During the preview the window is minimized, theme 0 is applied and stored, and the dark flag
    // still reads true.
    EXPECT_TRUE(seen.minimized);
    EXPECT_TRUE(seen.darkFlag);
    EXPECT_EQ(seen.theme, 0);
    EXPECT_TRUE(seen.storedFirst);
    // Afterwards theme 6 is applied and stored again, and the window is no longer minimized.
    EXPECT_EQ(h.window->appearance().themeIndex(), 6);
    EXPECT_TRUE(h.window->darkTheme());
    EXPECT_TRUE(h.settingsText().contains(QStringLiteral("AppTheme=6")));
    EXPECT_FALSE(h.window->isMinimized());
}

TEST(PrintPreview, LightThemeChangesNothingAroundThePreview) {
    MainWindowHarness h;
    h.newDocument(QStringLiteral("x\n"));
    h.trigger(QStringLiteral("iTheme3"));
    // The starting values are the opposite of the expected ones, so a callback that never ran
    // makes the checks fail.
    bool minimized = true;
    int theme = -1;
    h.window->printing().setPreviewRunner([&](QPrintPreviewDialog&) {
        minimized = h.window->isMinimized();
        theme = h.window->appearance().themeIndex();
    });
    h.trigger(QStringLiteral("actPrnPre"));
    EXPECT_FALSE(minimized);
    EXPECT_EQ(theme, 3);
}

TEST(Toolbars, ButtonsUseTheProgramsOwnIcons) {
    MainWindowHarness h;
    // Each listed action's icon must have been built with a 24-pixel size, and must still give a
    // non-null pixmap at 16 pixels.
    for (const char* id : {"miNew", "actOpen", "actSave", "actSaveAll", "actClose", "ecUndo",
                           "ecRedo", "ecFind", "BtnMatches"}) {
        const QIcon icon = h.window->commands().action(QString::fromLatin1(id))->icon();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(24, 24))) << id;
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << id;
    }
}
