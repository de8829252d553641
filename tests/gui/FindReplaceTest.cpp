// The find and replace dialogs: their options decide what is found and replaced, Replace asks
// about each occurrence, Replace all is one undoable step with its count in the status bar, and
// "Search next" (F3) and the incremental search continue with the dialogs' options.
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/FindReplaceDialog.h"
#include "gui/editor/IncrementalSearchController.h"
#include "gui/workspace/FindPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::gui::FindReplaceDialog;
using mw::test::MainWindowHarness;
using mw::workspace::FindAction;
using mw::workspace::FindOptions;
using mw::workspace::FindRequest;
using Sci = QsciScintillaBase;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the request that the harness hands to the next find or replace dialog. fromCaret is
// false, so the search covers the whole document unless a test sets it. The replacement defaults
// to "bar", which the expected texts below rely on.
FindRequest request(const QString& text, FindAction action, bool caseSensitive = false,
                    bool wholeWord = false, const QString& replacement = QStringLiteral("bar")) {
    FindRequest r;
    r.options.text = text;
    r.options.replacement = replacement;
    r.options.caseSensitive = caseSensitive;
    r.options.wholeWord = wholeWord;
    r.options.fromCaret = false;
    r.action = action;
    return r;
}

// After a successful find, the selection covers the match. Its start therefore tells which
// occurrence was found.
long selectionStart(QsciScintilla* editor) {
    return editor->SendScintilla(Sci::SCI_GETSELECTIONSTART);
}

QString statusMessage(MainWindowHarness& h) {
    return h.window->statusBar()->currentMessage();
}

// Four spellings of foo, one of them inside a word, so each option changes the count. With neither
// option all 4 match. Case sensitive leaves "foo" and "food" (2). Whole word leaves the first
// three (3). Both leave only "foo" (1).
const QString kFoo = QStringLiteral("Foo foo FOO food\n");

} // namespace

TEST(ReplaceDialog, ReplaceAllFollowsCaseAndWholeWordInOneUndoStep) {
    struct Case {
        bool caseSensitive;
        bool wholeWord;
        const char* result;
        const char* status;
    };
    // Worked row: case sensitive with whole word off replaces "foo" and the "foo" in "food". That
    // gives "Foo bar FOO bard" and a count of 2.
    const Case cases[] = {
        {false, false, "bar bar bar bard\n", "4 occurrences replaced"},
        {true, false, "Foo bar FOO bard\n", "2 occurrences replaced"},
        {false, true, "bar bar bar food\n", "3 occurrences replaced"},
        {true, true, "Foo bar FOO food\n", "1 occurrence replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        MainWindowHarness h;
        QsciScintilla* editor = h.newDocument(kFoo);
        // Empties the undo history so that creating the text is not undoable. A single undo must
        // then restore kFoo with no step left, which proves Replace all was one step.
        editor->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        h.prompts.findRequests = {
            request(u"foo"_s, FindAction::ReplaceAll, c.caseSensitive, c.wholeWord)};
        ASSERT_TRUE(h.trigger(QStringLiteral("ecReplace")));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.result));
        EXPECT_EQ(statusMessage(h), QString::fromUtf8(c.status));
        // Replace all asks nothing per occurrence.
        EXPECT_TRUE(h.prompts.questions.empty()); // nothing asked
        editor->undo();
        EXPECT_EQ(editor->text(), kFoo);
        EXPECT_FALSE(editor->isUndoAvailable());
    }
}

TEST(ReplaceDialog, ReplaceAsksAboutEachOccurrence) {
    struct Case {
        std::deque<mw::gui::PromptButton> answers;
        const char* result;
        std::size_t questions;
        const char* status;
    };
    // The search is whole word and not case sensitive, so Foo, foo and FOO are asked about in
    // turn, and food never is. Yes, No, Yes replaces the first and third. No then All skips Foo
    // and replaces the rest without further questions. Yes then Cancel stops after the first.
    const Case cases[] = {
        {{mw::gui::Yes, mw::gui::No, mw::gui::Yes},
         "bar foo bar food\n",
         3,
         "2 occurrences replaced"},
        {{mw::gui::No, mw::gui::All}, "Foo bar bar food\n", 2, "2 occurrences replaced"},
        {{mw::gui::Yes, mw::gui::Cancel}, "bar foo FOO food\n", 2, "1 occurrence replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        MainWindowHarness h;
        QsciScintilla* editor = h.newDocument(kFoo);
        h.prompts.findRequests = {request(u"foo"_s, FindAction::Replace, false, true)};
        h.prompts.answers = c.answers;
        ASSERT_TRUE(h.trigger(QStringLiteral("ecReplace")));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.result));
        // Asserted before questions[0] is read, so a run with no question fails here rather than
        // indexing an empty list.
        ASSERT_EQ(h.prompts.questions.size(), c.questions);
        EXPECT_EQ(h.prompts.questions[0].title, u"Replace"_s);
        EXPECT_EQ(h.prompts.questions[0].text, u"Replace this occurrence of \"foo\"?"_s);
        EXPECT_EQ(h.prompts.questions[0].defaultButton, unsigned{mw::gui::Yes});
        EXPECT_EQ(statusMessage(h), QString::fromUtf8(c.status));
    }
}

// Position 5 lies inside the second "cat" (4 to 7). Going forward, only the third cat lies wholly
// ahead. Going backward, only the first lies wholly behind. The second pass runs on the text the
// first pass left.
TEST(ReplaceDialog, FromTheCaretReachesOnlyAheadInTheSearchDirection) {
    MainWindowHarness h;
    QsciScintilla* editor = h.newDocument(u"cat cat cat\n"_s);
    editor->SendScintilla(Sci::SCI_GOTOPOS, 5UL); // inside the second cat
    FindRequest forward = request(u"cat"_s, FindAction::ReplaceAll, false, false, u"dog"_s);
    forward.options.fromCaret = true;
    h.prompts.findRequests = {forward};
    h.trigger(QStringLiteral("ecReplace"));
    EXPECT_EQ(editor->text(), u"cat cat dog\n"_s);

    editor->SendScintilla(Sci::SCI_GOTOPOS, 5UL);
    FindRequest backward = forward;
    backward.options.backward = true;
    h.prompts.findRequests = {backward};
    h.trigger(QStringLiteral("ecReplace"));
    EXPECT_EQ(editor->text(), u"dog cat dog\n"_s);
}

// "cat Cat cat" has matches at 0, 4 and 8, and case sensitive "cat" matches only 0 and 8. The
// lambda moves the caret, opens the find dialog with one request and returns where the found
// selection starts.
TEST(FindDialog, DirectionOriginAndSearchNextFollowTheOptions) {
    MainWindowHarness h;
    QsciScintilla* editor = h.newDocument(u"cat Cat cat\n"_s);
    auto findFrom = [&](long caret, FindRequest r) {
        editor->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        h.prompts.findRequests = {r};
        h.trigger(QStringLiteral("ecFind"));
        return selectionStart(editor);
    };
    FindRequest r = request(u"cat"_s, FindAction::FindNext, true);
    EXPECT_EQ(findFrom(5, r), 0); // the whole document, from its start
    r.options.fromCaret = true;
    // From caret 5 forward, the next case sensitive match is 8. Search next from there finds
    // nothing further and wraps to 0.
    EXPECT_EQ(findFrom(5, r), 8);
    h.trigger(QStringLiteral("ecSearchNext")); // wraps around, case counts
    EXPECT_EQ(selectionStart(editor), 0);
    r.options.backward = true;
    // Backward from 7 with case, "Cat" at 4 does not count, so 0 is found. Without case, "Cat" (4
    // to 7) ends at the caret and is found.
    EXPECT_EQ(findFrom(7, r), 0);
    r.options.caseSensitive = false;
    EXPECT_EQ(findFrom(7, r), 4);
    h.trigger(QStringLiteral("ecSearchNext"));
    EXPECT_EQ(selectionStart(editor), 0);
    // Wrapping around never produces a "Cannot find" message.
    EXPECT_TRUE(h.prompts.questions.empty());

    // The next opening shows the options in use and the selected word.
    editor->SendScintilla(Sci::SCI_SETSEL, 4UL, 7L);
    h.trigger(QStringLiteral("ecFind"));
    // Each opening is recorded as a flag and the options the dialog showed. The selected "Cat"
    // replaces the find text, while backward and fromCaret stay as last used.
    const FindOptions& shown = h.prompts.findDialogs.back().second;
    EXPECT_FALSE(h.prompts.findDialogs.back().first);
    EXPECT_EQ(shown.text, u"Cat"_s);
    EXPECT_TRUE(shown.backward);
    EXPECT_TRUE(shown.fromCaret);

    // "dog" is absent, so the only message of the whole test is the Find message naming it.
    h.prompts.findRequests = {request(u"dog"_s, FindAction::FindNext)};
    h.trigger(QStringLiteral("ecFind"));
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"Find"_s}));
    EXPECT_EQ(h.prompts.questions.back().text, u"Cannot find \"dog\""_s);
}

// Matches lie at 0, 6 and 12, and 17 is the end of "ALPHA". The find request's own text "x" does
// not matter here; it only sets backward and case sensitive for the incremental search to take
// over.
TEST(FindDialog, IncrementalSearchTakesTheDialogsDirectionAndCase) {
    MainWindowHarness h;
    QsciScintilla* editor = h.newDocument(u"Alpha alpha ALPHA\n"_s);
    FindRequest r = request(u"x"_s, FindAction::FindNext, true);
    r.options.backward = true;
    h.prompts.findRequests = {r};
    h.trigger(QStringLiteral("ecFind"));
    editor->SendScintilla(Sci::SCI_GOTOPOS, 17UL);
    h.trigger(QStringLiteral("ecIncSearch"));
    QTest::keyClicks(editor, u"alp"_s);
    EXPECT_EQ(selectionStart(editor), 6); // backward, and "ALPHA" does not count
    // Escape ends the incremental search, and its typed text becomes the find text that Search
    // next uses.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(h.window->findOptions().text, u"alp"_s);
    h.trigger(QStringLiteral("ecSearchNext")); // backward with case: nothing else, wraps to itself
    EXPECT_EQ(selectionStart(editor), 6);
}

// A find-in-files result is opened. Its text becomes the find text, and Search next then reaches
// "Hello" later in the file, so that search does not honour case.
TEST(FindDialog, SearchNextContinuesWithTheTextOfAFindInFilesResult) {
    MainWindowHarness h;
    h.writeMatchFile(u"a.yml"_s, "matches:\n  - trigger: hello\n    replace: Hello there\n");
    mw::gui::FindPanel& find = h.window->findPanel();
    find.setFindText(u"hello"_s);
    find.search(u"hello"_s);
    ASSERT_EQ(find.results()->count(), 1);
    find.openResult(find.results()->item(0));
    QsciScintilla* editor = h.window->documents().active()->editor();
    EXPECT_EQ(editor->selectedText(), u"hello"_s);
    EXPECT_EQ(h.window->findOptions().text, u"hello"_s);
    const long first = selectionStart(editor);
    h.trigger(QStringLiteral("ecSearchNext"));
    EXPECT_GT(selectionStart(editor), first);
    EXPECT_EQ(editor->selectedText(), u"Hello"_s);
}

TEST(FindDialog, TheDialogGivesItsOptionsAndTheButtonChosen) {
    FindOptions initial;
    initial.text = u"foo"_s;
    initial.replacement = u"bar"_s;
    initial.wholeWord = true;
    initial.fromCaret = false;
    {
        // true builds the replace dialog. fromCaret false is shown as the entire-document choice.
        FindReplaceDialog dialog(true, initial);
        EXPECT_EQ(dialog.objectName(), u"ReplaceDialog"_s);
        auto* caseBox = dialog.findChild<QCheckBox*>(u"ChkCaseSensitive"_s);
        ASSERT_NE(caseBox, nullptr);
        EXPECT_EQ(caseBox->text(), u"&Case sensitive"_s);
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(u"ChkWholeWord"_s)->isChecked());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(u"RadioEntireDocument"_s)->isChecked());
        caseBox->setChecked(true);
        dialog.findChild<QRadioButton*>(u"RadioBackward"_s)->setChecked(true);
        dialog.findChild<QLineEdit*>(u"EditReplaceText"_s)->setText(u"baz"_s);
        // Replace all accepts the dialog. request() then reports that button together with every
        // control's current value.
        dialog.findChild<QPushButton*>(u"BtnReplaceAll"_s)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const FindRequest chosen = dialog.request();
        EXPECT_EQ(chosen.action, FindAction::ReplaceAll);
        EXPECT_EQ(chosen.options.text, u"foo"_s);
        EXPECT_EQ(chosen.options.replacement, u"baz"_s);
        EXPECT_TRUE(chosen.options.caseSensitive);
        EXPECT_TRUE(chosen.options.wholeWord);
        EXPECT_TRUE(chosen.options.backward);
        EXPECT_FALSE(chosen.options.fromCaret);
    }
    {
        FindReplaceDialog dialog(false, initial);
        EXPECT_EQ(dialog.objectName(), u"FindDialog"_s);
        // The find dialog has no replacement box, and an empty find text disables Find.
        EXPECT_EQ(dialog.findChild<QLineEdit*>(u"EditReplaceText"_s), nullptr);
        auto* findButton = dialog.findChild<QPushButton*>(u"BtnFind"_s);
        dialog.findChild<QLineEdit*>(u"EditFindText"_s)->clear();
        EXPECT_FALSE(findButton->isEnabled()); // nothing to look for
        // Every checkbox, radio button, line edit and push button needs an accessible name; a
        // failure prints the control's object name.
        for (QWidget* control : dialog.findChildren<QWidget*>())
            if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control) ||
                qobject_cast<QLineEdit*>(control) || qobject_cast<QPushButton*>(control))
                EXPECT_FALSE(control->accessibleName().isEmpty())
                    << control->objectName().toStdString();
        // The find dialog keeps the replacement for the replace dialog.
        EXPECT_EQ(dialog.request().options.replacement, u"bar"_s);
    }
}
