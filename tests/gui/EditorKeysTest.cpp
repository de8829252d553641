// Keys held with Ctrl or Alt never type into a document; the zoom keys zoom every tab through
// the Zoom menu's commands.
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/AppearanceController.h"
#include "gui/shell/CommandRegistry.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;

namespace {

// A shown window with two documents, the second one active and focused, holding `text`.
QsciScintilla* twoDocuments(MainWindowHarness& h, const QString& text) {
    // The window is shown so the editor can take focus and receive the simulated key clicks.
    h.window->show();
    h.trigger(QStringLiteral("miNew"));
    h.trigger(QStringLiteral("miNew"));
    QsciScintilla* editor = h.window->documents().active()->editor();
    editor->setText(text);
    // Column 4 sits after `":cu`, so typing "x" later gives `":cux…`.
    editor->setCursorPosition(0, 4);
    editor->setFocus();
    QApplication::processEvents();
    return editor;
}

int editorZoom(MainWindowHarness& h, int tab) {
    return static_cast<int>(
        h.window->documents().frame(tab)->editor()->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
}

// The wheel event carries `angle` as its vertical angle delta, where 120 is one notch in Qt's
// units. It is sent to the viewport, which is where a scroll area receives wheel events.
void wheel(QsciScintilla* editor, int angle, Qt::KeyboardModifiers modifiers) {
    const QPointF at(10, 10);
    QWheelEvent event(at, editor->viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor->viewport(), &event);
}

TEST(EditorKeys, KeysWithCtrlOrAltTypeNothing) {
    MainWindowHarness h;
    const QString text = QStringLiteral("\":curlpost:\"");
    QsciScintilla* editor = twoDocuments(h, text);
    const Qt::Key digits[] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4,
                              Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
    const Qt::Key punctuation[] = {Qt::Key_Equal,      Qt::Key_Plus,  Qt::Key_Minus,
                                   Qt::Key_Period,     Qt::Key_Comma, Qt::Key_Semicolon,
                                   Qt::Key_Apostrophe, Qt::Key_Slash, Qt::Key_BracketLeft};
    // The list covers Ctrl with every digit, Ctrl and Ctrl+Shift with each punctuation key, and
    // Alt with a digit, a period and a letter.
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    for (const Qt::Key key : digits)
        keys.emplace_back(key, Qt::ControlModifier);
    for (const Qt::Key key : punctuation) {
        keys.emplace_back(key, Qt::ControlModifier);
        keys.emplace_back(key, Qt::ControlModifier | Qt::ShiftModifier);
    }
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_Period, Qt::Key_A})
        keys.emplace_back(key, Qt::AltModifier);
    // Every combination must leave the text unchanged; the failure message names the key sequence.
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(editor, key, modifiers);
        EXPECT_EQ(editor->text(), text) << QKeySequence(key | modifiers).toString().toStdString();
    }

    // Typing and the editor's own Ctrl keys still work.
    editor->setCursorPosition(0, 4);
    QTest::keyClicks(editor, QStringLiteral("x"));
    EXPECT_EQ(editor->text(), QStringLiteral("\":cuxrlpost:\""));
    // The caret is after "x" at column 5, and the word to its left is "cux" because ':' ends it.
    // That leaves `":rlpost:"`.
    QTest::keyClick(editor, Qt::Key_Backspace, Qt::ControlModifier); // delete the word left
    EXPECT_EQ(editor->text(), QStringLiteral("\":rlpost:\""));
}

TEST(EditorKeys, ZoomKeysAndCtrlWheelZoomEveryTabThroughTheZoomMenu) {
    MainWindowHarness h("SaveZoom=1\n");
    QsciScintilla* editor = twoDocuments(h, QStringLiteral("text"));
    mw::gui::CommandRegistry& commands = h.window->commands();
    // Each step checks four things: the controller's zoom index, the matching checked menu entry,
    // the same zoom in both tabs, and no characters typed into the document.
    auto expectZoom = [&](int index, const char* after) {
        EXPECT_EQ(h.window->appearance().zoomIndex(), index) << after;
        EXPECT_TRUE(commands.action(QStringLiteral("iZoom%1").arg(index))->isChecked()) << after;
        EXPECT_EQ(editorZoom(h, 0), editorZoom(h, 1)) << after;
        EXPECT_EQ(editor->text(), QStringLiteral("text")) << after;
    };
    // The starting entry is index 2, which Ctrl+0 returns to later.
    const int atHundred = editorZoom(h, 1);
    QTest::keyClick(editor, Qt::Key_Equal, Qt::ControlModifier);
    expectZoom(3, "Ctrl+=");
    EXPECT_GT(editorZoom(h, 0), atHundred);
    QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
    expectZoom(4, "Ctrl++");
    QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    expectZoom(5, "Ctrl+Shift++");
    QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
    expectZoom(2, "Ctrl+0");
    EXPECT_EQ(editorZoom(h, 0), atHundred);
    // Three steps down from index 2 would reach -1, but the index stops at the first entry, 0.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
    expectZoom(0, "Ctrl+- at the smallest entry");
    wheel(editor, 120, Qt::ControlModifier);
    expectZoom(1, "Ctrl+wheel forward");
    // Two half-notch deltas of 60 add up: the first leaves index 1 and the second completes a
    // notch and moves to 2. A delta of -240 is then two notches back, from 2 to 0.
    wheel(editor, 60, Qt::ControlModifier);
    expectZoom(1, "half a notch");
    wheel(editor, 60, Qt::ControlModifier);
    expectZoom(2, "the other half");
    wheel(editor, -240, Qt::ControlModifier);
    expectZoom(0, "two notches back");
    wheel(editor, 120, Qt::NoModifier); // scrolls, zooms nothing
    expectZoom(0, "wheel without Ctrl");

    // The zoom in use is what the settings file gets.
    h.trigger(QStringLiteral("ecZoomIn"));
    h.prompts.answers = {mw::gui::No, mw::gui::No};
    h.window->close();
    EXPECT_TRUE(h.settingsText().contains(QStringLiteral("ZoomLevel=1")))
        << h.settingsText().toStdString();
}

} // namespace
