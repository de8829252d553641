/*
 * Tests the authoring tools of the main window: the "New Espanso match" menu, the template popup
 * opened by NewMatch, the match builder window, the date format dialog and the cookbook buttons.
 * Most tests open an untitled document through documentWith, run a command with h.trigger, and
 * compare the editor's whole text, selection and caret, so indentation and quoting are part of
 * what is checked. The builder tests drive its child widgets by object name and read the generated
 * YAML through previewText. The date format dialog is built on its own with ScriptedPrompts and a
 * fixed moment, so its preview does not depend on the real clock.
 */
#include "MainWindowHarness.h"
#include "gui/authoring/AuthoringController.h"
#include "gui/authoring/DateFormatDialog.h"
#include "gui/authoring/HeaderMenuRow.h"
#include "gui/authoring/MatchBuilderWindow.h"
#include "gui/authoring/TemplatePopup.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/TriggersTree.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;

namespace {

// An untitled document holding `text` with LF line breaks, active and focused.
QsciScintilla* documentWith(MainWindowHarness& h, const QString& text) {
    // newDocument yields the EditorView, and its editor() is the QsciScintilla the tests type into
    // and read back.
    mw::gui::EditorView* document = h.window->documents().newDocument();
    QsciScintilla* editor = document->editor();
    // LF mode makes the line breaks Scintilla itself adds match the \n used in the expected
    // strings.
    editor->setEolMode(QsciScintilla::EolUnix);
    editor->setText(text);
    editor->setFocus();
    // Lets the focus change and any queued work settle before the test acts on the editor.
    QApplication::processEvents();
    return editor;
}

void putCaretAtEnd(QsciScintilla* editor) {
    // Moves the caret to the last position of the document, which also drops any selection.
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
}

// Sends only a key press, straight to target regardless of focus. text is what handlers read as
// the typed characters, and it is left empty for Backspace, Return and Escape.
void press(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
}

// Recursive findChild by object name, cast to the widget type the test expects; it returns null
// when nothing matches.
template <typename W> W* child(QWidget* parent, const char* name) {
    return parent->findChild<W*>(QString::fromLatin1(name));
}

} // namespace

// The menu has 22 items: disabled header rows at 0 and 11, each followed by ten commands. Items 1
// to 10 (iIns...) insert at the caret and items 12 to 21 (iAdd...) add at the end of the file.
TEST(NewMatchMenu, HoldsTwoHeadedGroupsOfTenAndTheEditorMenuOffersIt) {
    MainWindowHarness h;
    QMenu* menu = h.window->authoring().newMatchMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("New Espanso match"));
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 22);
    for (const int header : {0, 11}) {
        auto* row = qobject_cast<mw::gui::HeaderMenuRow*>(items[header]);
        ASSERT_NE(row, nullptr) << header;
        EXPECT_FALSE(row->isEnabled());
    }
    EXPECT_EQ(items[0]->text(), QStringLiteral("Insert from cursor"));
    EXPECT_EQ(items[11]->text(), QStringLiteral("Add at end of file"));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("iInsBasic"));
    EXPECT_EQ(items[10]->text(), QStringLiteral("Word trigger"));
    EXPECT_EQ(items[12]->objectName(), QStringLiteral("iAddBasic"));
    EXPECT_EQ(items[21]->objectName(), QStringLiteral("iAddWord"));

    // A right click in the text opens the editor's menu with the submenu at its end.
    QsciScintilla* editor = documentWith(h, QStringLiteral("matches:\n"));
    // The event carries both the local point and the same point mapped to screen coordinates. It
    // is sent to the viewport, where the editor receives mouse input.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(200, 10),
                            editor->viewport()->mapToGlobal(QPoint(200, 10)));
    QApplication::sendEvent(editor->viewport(), &click);
    // The editor's menu opens as a popup, so it is found through activePopupWidget. Its last
    // action must carry the very same QMenu object the controller returned.
    auto* popEdit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popEdit, nullptr);
    EXPECT_EQ(popEdit->objectName(), QStringLiteral("PopEdit"));
    EXPECT_EQ(popEdit->actions().last()->menu(), menu);
    // The popup is closed and events processed so no menu is left open when the test ends.
    popEdit->close();
    QApplication::processEvents();
}

// With "matches" selected, iInsRegex inserts the block at the caret (column 7, just before the
// colon) without replacing the selection. The inserted block then becomes the new selection, and
// the document is marked modified.
TEST(NewMatchMenu, InsertsAtTheCaretAndAppendsAtTheEnd) {
    MainWindowHarness h;
    QsciScintilla* editor = documentWith(h, QStringLiteral("matches:\n  - trigger: a\n"));
    editor->setSelection(0, 0, 0, 7); // "matches" selected, caret at its end
    ASSERT_TRUE(h.trigger(QStringLiteral("iInsRegex")));
    EXPECT_EQ(editor->text(),
              QStringLiteral("matches  - regex: ''\n    replace: '':\n  - trigger: a\n"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("  - regex: ''\n    replace: ''"));
    EXPECT_TRUE(h.window->documents().active()->isModified());

    editor->setText(QStringLiteral("matches:\n\n\n\t"));
    ASSERT_TRUE(h.trigger(QStringLiteral("iAddWord")));
    EXPECT_EQ(editor->text(),
              QStringLiteral("matches:\n\n  - trigger: ''\n    replace: ''\n    word: \n"));
    EXPECT_FALSE(editor->hasSelectedText());
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 4);
    EXPECT_EQ(index, 10); // after "    word: "
    editor->undo();
    EXPECT_EQ(editor->text(), QStringLiteral("matches:\n\n\n\t")); // one undo step
}

// "C" just before the caret is a template name, so it is replaced at once and no popup opens. Each
// template line is indented by the six spaces that preceded the name: "  - trigger" therefore
// starts after 6 + 2 = 8 spaces, and the last line holds 6 + 1 = 7 spaces.
TEST(TemplatePopup, ATemplateNameBeforeTheCaretIsReplacedAtOnce) {
    MainWindowHarness h;
    QsciScintilla* editor = documentWith(h, QStringLiteral("      C"));
    putCaretAtEnd(editor);
    ASSERT_TRUE(h.trigger(QStringLiteral("NewMatch")));
    EXPECT_FALSE(h.window->authoring().popup()->isVisible());
    const QStringList lines = editor->text().split(u'\n');
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("        - trigger: ''"));
    EXPECT_EQ(lines[1], QStringLiteral("          replace: '{{datetime}}'")); // under the caret
    EXPECT_EQ(lines[12], QStringLiteral("       ")); // the template's last line: one blank
}

// "x" is not a template name, so the popup opens with ten entries and "x" selected, ready to be
// replaced by the chosen template.
TEST(TemplatePopup, OtherWordsOpenTheListWhichTypingSearches) {
    MainWindowHarness h;
    QsciScintilla* editor = documentWith(h, QStringLiteral("x"));
    putCaretAtEnd(editor);
    ASSERT_TRUE(h.trigger(QStringLiteral("NewMatch")));
    mw::gui::TemplatePopup* popup = h.window->authoring().popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(editor->selectedText(), QStringLiteral("x"));
    EXPECT_EQ(popup->count(), 10);
    EXPECT_GE(popup->height(), 160);

    // Typing searches the list and moves the current row: "f" picks row 5 and "fo" row 3.
    press(popup, Qt::Key_F, QStringLiteral("f"));
    EXPECT_EQ(popup->currentRow(), 5);
    press(popup, Qt::Key_O, QStringLiteral("o"));
    EXPECT_EQ(popup->searchText(), QStringLiteral("fo"));
    EXPECT_EQ(popup->currentRow(), 3); // "Form with choice box"
    // One Backspace clears the whole search, not just its last letter.
    press(popup, Qt::Key_Backspace);
    EXPECT_EQ(popup->searchText(), QString());
    press(popup, Qt::Key_W, QStringLiteral("w"));
    EXPECT_EQ(popup->currentRow(), 9);
    // Return inserts the current template (row 9) in place of the selected "x" and closes the
    // list.
    press(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("  - trigger: ''\n    replace: ''\n    word: true\n"));

    // Esc closes the list and leaves the text alone.
    editor->setText(QStringLiteral("a-"));
    putCaretAtEnd(editor);
    ASSERT_TRUE(h.trigger(QStringLiteral("NewMatch")));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(editor->hasSelectedText());
    press(popup, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("a-"));

    // Opening the editor's context menu closes the list.
    ASSERT_TRUE(h.trigger(QStringLiteral("NewMatch")));
    ASSERT_TRUE(popup->isVisible());
    // A keyboard-reason context menu closes the list; any menu it opened is closed before the text
    // is checked.
    QContextMenuEvent click(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            editor->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor->viewport(), &click);
    EXPECT_FALSE(popup->isVisible());
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    QApplication::processEvents();
    EXPECT_EQ(editor->text(), QStringLiteral("a-"));
}

// setDark restyles the popup through its style sheet, switching between the two background colours
// checked below.
TEST(TemplatePopup, FollowsTheTheme) {
    MainWindowHarness h;
    mw::gui::TemplatePopup* popup = h.window->authoring().popup();
    h.window->authoring().setDark(true);
    EXPECT_TRUE(popup->styleSheet().contains(QStringLiteral("#808080")));
    h.window->authoring().setDark(false);
    EXPECT_TRUE(popup->styleSheet().contains(QStringLiteral("#FFFFE0")));
}

// TBtnBuild opens the builder with fixed size limits, and New and Copy disabled while there is
// nothing to build.
TEST(MatchBuilderWindow, EnablingRulesAndThePreview) {
    MainWindowHarness h;
    ASSERT_TRUE(h.trigger(QStringLiteral("TBtnBuild")));
    mw::gui::MatchBuilderWindow* builder = h.window->authoring().builder();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(builder->isVisible());
    EXPECT_EQ(builder->windowTitle(), QStringLiteral("Espanso match builder"));
    EXPECT_EQ(builder->minimumWidth(), 748);
    EXPECT_EQ(builder->maximumHeight(), 600);
    auto* btnNew = child<QPushButton>(builder, "BtnNew");
    auto* btnCopy = child<QPushButton>(builder, "BtnCopy");
    EXPECT_FALSE(btnNew->isEnabled());
    EXPECT_FALSE(btnCopy->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(builder, "RadLine")->isChecked()); // every showing

    // The apostrophe in "it's" is doubled inside the single-quoted YAML scalar. Copy becomes
    // available once the preview has content.
    child<QLineEdit>(builder, "EditTrig")->setText(QStringLiteral("it's"));
    child<QLineEdit>(builder, "EditReplace")->setText(QStringLiteral("Hello"));
    child<QCheckBox>(builder, "ChkWord")->click();
    EXPECT_EQ(builder->previewText(),
              QStringLiteral("  - trigger: 'it''s'\n    replace: 'Hello'\n    word: true\n"));
    EXPECT_TRUE(btnCopy->isEnabled());

    // Regex takes the word options away.
    child<QRadioButton>(builder, "RadRegex")->click();
    EXPECT_FALSE(child<QCheckBox>(builder, "ChkWord")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(builder, "ChkWord")->isChecked());
    EXPECT_EQ(child<QLineEdit>(builder, "EditTrig")->text(), QString());
    EXPECT_EQ(builder->previewText(), QStringLiteral("    replace: 'Hello'\n"));

    // A variable page's button follows its inputs, then stays off once added.
    auto* variables = child<QTabWidget>(builder, "PgCtrlVar");
    EXPECT_EQ(variables->currentIndex(), 2); // Date
    auto* addDate = child<QPushButton>(builder, "BtnAddDate");
    child<QLineEdit>(builder, "EditDateName")->setText(QStringLiteral("now"));
    EXPECT_FALSE(addDate->isEnabled());
    child<QLineEdit>(builder, "EditDateFormat")->setText(QStringLiteral("%H:%M"));
    EXPECT_TRUE(addDate->isEnabled());
    addDate->click();
    EXPECT_FALSE(addDate->isEnabled());
    child<QLineEdit>(builder, "EditDateFormat")->setText(QStringLiteral("%Y"));
    EXPECT_FALSE(addDate->isEnabled());
    EXPECT_TRUE(builder->previewText().endsWith(QStringLiteral("          format: '%H:%M'")));

    // Leaving the Date page empties its name and format.
    variables->setCurrentIndex(0);
    variables->setCurrentIndex(2);
    EXPECT_EQ(child<QLineEdit>(builder, "EditDateFormat")->text(), QString());

    btnCopy->click();
    EXPECT_EQ(h.prompts.clipboard, builder->previewText());

    // Closing discards the build; the builder opens empty again.
    builder->close();
    EXPECT_FALSE(builder->isVisible());
    ASSERT_TRUE(h.trigger(QStringLiteral("TBtnBuild")));
    EXPECT_EQ(h.window->authoring().builder(), builder);
    EXPECT_EQ(builder->previewText(), QString());
    EXPECT_TRUE(child<QRadioButton>(builder, "RadSingle")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(builder, "ChkWord")->isEnabled());
    builder->close();
}

// A hand edit of the preview is what Copy takes. The next field change, here the label, rebuilds
// the preview from the fields and drops the hand edit.
TEST(MatchBuilderWindow, ManualEditsLastUntilTheNextChangeAndThePreviewFollowsTheTheme) {
    MainWindowHarness h;
    ASSERT_TRUE(h.trigger(QStringLiteral("TBtnBuild")));
    mw::gui::MatchBuilderWindow* builder = h.window->authoring().builder();
    child<QLineEdit>(builder, "EditTrig")->setText(QStringLiteral(":a"));
    auto* preview = child<QsciScintilla>(builder, "MemoPre");
    preview->setText(QStringLiteral("edited by hand"));
    child<QPushButton>(builder, "BtnCopy")->click();
    EXPECT_EQ(h.prompts.clipboard, QStringLiteral("edited by hand"));
    child<QLineEdit>(builder, "EditLabel")->setText(QStringLiteral("L"));
    EXPECT_EQ(builder->previewText(), QStringLiteral("  - trigger: ':a'\n    label: 'L'\n"));

    // The dark theme reaches the preview's lexer: style 0 gets a paper colour of RGB 43,43,43.
    // BtnNew then clears the build and disables itself.
    h.window->authoring().setDark(true);
    EXPECT_TRUE(builder->isDark());
    ASSERT_NE(preview->lexer(), nullptr);
    EXPECT_EQ(preview->lexer()->paper(0), QColor(43, 43, 43));
    child<QPushButton>(builder, "BtnNew")->click();
    EXPECT_EQ(builder->previewText(), QString());
    EXPECT_FALSE(child<QPushButton>(builder, "BtnNew")->isEnabled());
    builder->close();
}

// The dialog is built with ScriptedPrompts and no parent. Its preview source is a fixed moment, 5
// March 2025 at 13:05, with offset -19800 seconds. That is -5.5 hours, which %z renders as
// "-0530".
TEST(DateFormatDialog, PicksGoIntoTheStringAndThePreviewShowsWhatEspansoInserts) {
    mw::test::ScriptedPrompts prompts;
    mw::gui::DateFormatDialog dialog(prompts, nullptr);
    dialog.setPreviewSource(
        [] {
            return mw::authoring::LocalMoment{QDate(2025, 3, 5), QTime(13, 5), -19800};
        },
        mw::authoring::fallbackDateLocale());
    EXPECT_EQ(dialog.size(), QSize(560, 560));
    auto* dates = child<QListWidget>(&dialog, "LBDate");
    auto* times = child<QListWidget>(&dialog, "LBTime");
    // Clicking a list item inserts its code at the cursor of EditFormat. With "-" typed in
    // between, item 0 then item 2 build "%Y-%m", previewed as "2025-03".
    Q_EMIT dates->itemClicked(dates->item(0)); // %Y
    child<QLineEdit>(&dialog, "EditFormat")->insert(QStringLiteral("-"));
    Q_EMIT dates->itemClicked(dates->item(2)); // %m
    EXPECT_EQ(dialog.formatText(), QStringLiteral("%Y-%m"));
    EXPECT_EQ(dialog.previewText(), QStringLiteral("2025-03"));
    child<QPushButton>(&dialog, "BtnCopy")->click();
    EXPECT_EQ(prompts.clipboard, QStringLiteral("%Y-%m"));

    // " %l:%M %p %z" previews as "  1:05 PM -0530": %l pads hour 1 to " 1", and the format's own
    // leading space gives two spaces in all.
    child<QLineEdit>(&dialog, "EditFormat")->setText(QStringLiteral(" %l:%M %p %z"));
    EXPECT_EQ(dialog.previewText(), QStringLiteral("  1:05 PM -0530"));
    // The "%::z" code is shown as is in the preview, and the time list never offers it.
    child<QLineEdit>(&dialog, "EditFormat")->setText(QStringLiteral("%H%::z"));
    EXPECT_TRUE(dialog.previewText().contains(QStringLiteral("%::z")));
    for (int i = 0; i < times->count(); ++i)
        EXPECT_NE(times->item(i)->data(Qt::UserRole).toString(), QStringLiteral("%::z"));

    // Clear empties both the format and the preview.
    child<QPushButton>(&dialog, "BtnClear")->click();
    EXPECT_EQ(dialog.formatText(), QString());
    EXPECT_EQ(dialog.previewText(), QString());
}

// Group 2's item buttons do not exist until CBGroup2 is clicked. Clicking item 2.2 twice opens two
// new documents with identical cookbook text, and the trigger tree then shows ":date" in its first
// caption.
TEST(Cookbook, GroupsOpenOnDemandAndEachButtonOpensItsItem) {
    MainWindowHarness h;
    auto* first = h.window->findChild<QToolButton*>(QStringLiteral("CBGroup2"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(h.window->findChild<QPushButton*>(QStringLiteral("BtnCB22")), nullptr);
    first->click();
    auto* button = h.window->findChild<QPushButton*>(QStringLiteral("BtnCB22"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("2.2 - Date and time"));
    button->click();
    button->click();
    ASSERT_EQ(h.window->documents().count(), 2);
    const QString text = h.window->documents().frame(0)->text();
    EXPECT_EQ(h.window->documents().frame(1)->text(), text);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("# Matchwright 2.0.0.0 Cookbook - 2.2 - Date and time")));
    EXPECT_TRUE(h.window->documents().active()->isNewFile());
    const QStringList triggers = h.window->triggers().captions();
    ASSERT_FALSE(triggers.isEmpty());
    EXPECT_TRUE(triggers.front().contains(QStringLiteral(":date")));
}
