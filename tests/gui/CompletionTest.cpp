/*
 * Tests the editor's completion on an opened match file. Keys are typed as simulated key presses,
 * and the tests check the entries the completion controller offers and what Scintilla inserts when
 * one is chosen. Text added with append arrives as if pasted and does not open the list; the typed
 * characters after it are what the completion reacts to.
 */
#include "MainWindowHarness.h"
#include "gui/editor/CompletionController.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "support/Printers.h"

#include <QApplication>
#include <QKeyEvent>
#include <Qsci/qsciscintilla.h>
#include <cstring>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;
using Sci = QsciScintillaBase;

namespace {

// The key code is taken from the upper-case letter, the form Qt uses for letter keys, while the
// event text keeps the character as typed; only presses are sent.
void type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

// Adds text at the end as if pasted, the caret after it.
void append(QsciScintilla* editor, const char* text) {
    // SCI_APPENDTEXT adds at the end without moving the caret, so the caret is moved to the
    // document end afterwards.
    editor->SendScintilla(Sci::SCI_APPENDTEXT, std::strlen(text), text);
    editor->SendScintilla(Sci::SCI_DOCUMENTEND);
}

// Only the entry texts, in the order the controller offers them.
QStringList offered(MainWindowHarness& h) {
    QStringList texts;
    for (const auto& item : h.window->completion().offered())
        texts.append(item.text);
    return texts;
}

} // namespace

// The caret goes after the file's final newline, so "    wo" starts a new line at the indentation
// of the match's keys, where only "word" fits. Accepting it inserts "word: ", adding the colon and
// space.
TEST(Completion, TypingOffersKeysAndChoosingAddsTheColon) {
    MainWindowHarness h;
    const QString file = h.dir.write(QStringLiteral("match/base.yml"),
                                     "matches:\n  - trigger: \":a\"\n    replace: x\n");
    mw::gui::EditorView* document = h.window->documents().openFile(file);
    QsciScintilla* editor = document->editor();
    editor->SendScintilla(Sci::SCI_DOCUMENTEND);
    editor->setFocus();
    type(editor, QStringLiteral("    wo"));
    ASSERT_NE(editor->SendScintilla(Sci::SCI_AUTOCACTIVE), 0);
    EXPECT_EQ(offered(h), QStringList{QStringLiteral("word")});
    // Each entry shows its hint.
    EXPECT_TRUE(h.window->completion().offered().front().hint.startsWith(
        QStringLiteral("expand only as a whole word")));
    editor->SendScintilla(Sci::SCI_AUTOCCOMPLETE);
    QApplication::processEvents();
    EXPECT_TRUE(editor->text().endsWith(QStringLiteral("    replace: x\n    word: ")));

    // After "type: " inside vars: the variable types.
    append(editor, "true\n    vars:\n      - name: d\n        type");
    type(editor, QStringLiteral(": "));
    EXPECT_EQ(offered(h).mid(0, 3), QStringList({QStringLiteral("echo"), QStringLiteral("date"),
                                                 QStringLiteral("shell")}));
    editor->SendScintilla(Sci::SCI_AUTOCCANCEL);
    // Spaces that only indent offer nothing; Ctrl+Space asks anyway.
    append(editor, "date\n       ");
    type(editor, QStringLiteral(" "));
    EXPECT_EQ(editor->SendScintilla(Sci::SCI_AUTOCACTIVE), 0);
    ASSERT_TRUE(h.trigger(QStringLiteral("ecComplete")));
    EXPECT_EQ(offered(h), QStringList({QStringLiteral("params"), QStringLiteral("inject_vars"),
                                       QStringLiteral("depends_on")}));
}
