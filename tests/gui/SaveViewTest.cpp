// A save writes the file and updates the captions; what the editor shows stays as it was. Only
// a save under another extension changes the lexer.
#include "MainWindowHarness.h"
#include "core/text/TextFile.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"

#include <QApplication>
#include <QFile>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::gui::EditorView;
using mw::test::MainWindowHarness;
using mw::workspace::LexerKind;
using Sci = QsciScintillaBase;

namespace {

// base.yml with 200 matches (600 lines), open in a tab.
EditorView* openLongFile(MainWindowHarness& h) {
    QByteArray text = "matches:\n";
    for (int i = 0; i < 200; ++i)
        text += "  - trigger: \":t" + QByteArray::number(i) + "\"\n    replace: r\xc3\xa9\n";
    return h.window->documents().openFile(h.writeMatchFile(QStringLiteral("base.yml"), text));
}

// The view a save must keep: caret on line 62, line 17 at the top, the tab zoomed on its own.
void placeView(QsciScintilla* editor) {
    editor->setCursorPosition(62, 4);
    editor->setFirstVisibleLine(17);
    editor->zoomTo(3);
    QApplication::processEvents();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SaveView, SaveKeepsTheViewZoomAndLexerAndWritesTheEditorText) {
    MainWindowHarness h;
    EditorView* document = openLongFile(h);
    ASSERT_NE(document, nullptr);
    QsciScintilla* editor = document->editor();
    // An edit in the middle, so the control holds the text in two pieces around it.
    editor->insertAt(QStringLiteral("# ü 😂\n"), 300, 0);
    placeView(editor);
    const QsciLexer* lexer = editor->lexer();
    const QString text = editor->text();
    ASSERT_EQ(h.tabCaptions(), (QStringList{"base.yml*"}));

    ASSERT_TRUE(h.trigger(QStringLiteral("actSave")));

    EXPECT_EQ(fileBytes(document->fileName()), text.toUtf8());
    EXPECT_EQ(h.tabCaptions(), (QStringList{"base.yml"}));
    EXPECT_EQ(editor->firstVisibleLine(), 17);
    EXPECT_EQ(editor->SendScintilla(Sci::SCI_GETZOOM), 3);
    EXPECT_EQ(editor->lexer(), lexer);
    EXPECT_EQ(document->caretPosition(), std::make_pair(63, 5));
    EXPECT_EQ(editor->text(), text);
}

TEST(SaveView, SaveAsChangesTheLexerOnlyWithTheExtensionAndKeepsTheView) {
    struct Case {
        const char* name;
        LexerKind lexer;
        bool sameLexer;
    };
    const Case cases[] = {
        {"other.yml", LexerKind::Yaml, true},
        {"notes.md", LexerKind::Markdown, false},
        {"notes.txt", LexerKind::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowHarness h;
        EditorView* document = openLongFile(h);
        ASSERT_NE(document, nullptr);
        QsciScintilla* editor = document->editor();
        placeView(editor);
        const QsciLexer* lexer = editor->lexer();
        const QString target = h.dir.filePath(QStringLiteral("match/") + QLatin1String(c.name));
        h.prompts.fileNames = {target};

        ASSERT_TRUE(h.trigger(QStringLiteral("actSaveAs")));

        EXPECT_EQ(document->fileName(), target);
        EXPECT_EQ(h.tabCaptions(), (QStringList{QString::fromLatin1(c.name)}));
        EXPECT_EQ(document->lexerKind(), c.lexer);
        EXPECT_EQ(editor->lexer() == lexer, c.sameLexer);
        EXPECT_EQ(editor->firstVisibleLine(), 17);
        EXPECT_EQ(editor->SendScintilla(Sci::SCI_GETZOOM), 3);
        EXPECT_EQ(fileBytes(target), editor->text().toUtf8());
    }
}
