#include "core/lexing/Utf8Styling.h"
#include "core/lexing/YamlLexer.h"
#include "gui/editor/EspansoLexer.h"

#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using namespace mw;

namespace {

// Several hundred KB of matches: more than one of the slices the editor styles at a time, with
// multi-byte characters and double-quoted strings running over lines across the slice ends.
QByteArray bigMatchFile(const char* lineBreak) {
    QByteArray text = QByteArray("matches:") + lineBreak;
    for (int i = 0; i < 3000; ++i) {
        text += QByteArray("  - trigger: \":m") + QByteArray::number(i) + "\"" + lineBreak;
        text += QByteArray("    replace: \"café ") + QByteArray::number(i) + lineBreak;
        text += QByteArray("      😀 still inside the string") + lineBreak;
        text += QByteArray("      and here it ends\" # ünd a comment") + lineBreak;
        text += QByteArray("    word: true") + lineBreak;
        // Bytes that are not UTF-8 now and then, each styled as a character of its own.
        if (i % 1000 == 999)
            text += QByteArray("    label: \xC3 \x80\xFF \"ok\"") + lineBreak;
    }
    return text;
}

struct EditorStyling {
    QByteArray styles;
    std::vector<lexing::LineInfo> lines;
};

EditorStyling styledByEditor(QsciScintilla& editor) {
    using Base = QsciScintillaBase;
    editor.SendScintilla(Base::SCI_COLOURISE, 0L, -1L);
    EditorStyling result;
    const long length = editor.SendScintilla(Base::SCI_GETLENGTH);
    for (long pos = 0; pos < length; ++pos)
        result.styles.append(static_cast<char>(editor.SendScintilla(Base::SCI_GETSTYLEAT, pos)));
    for (int line = 0; line < editor.lines(); ++line)
        result.lines.push_back(
            {static_cast<lexing::LineState>(editor.SendScintilla(Base::SCI_GETLINESTATE, line)),
             static_cast<int>(editor.SendScintilla(Base::SCI_GETFOLDLEVEL, line))});
    return result;
}

void expectSameAsOnePass(QsciScintilla& editor, const lexing::Lexer& lexer) {
    // The document's own bytes: text() would turn bytes that are not UTF-8 into U+FFFD.
    const QByteArray text(reinterpret_cast<const char*>(
                              editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER)),
                          editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    const lexing::Utf8Styling expected = lexing::styleUtf8(lexer, text);
    const EditorStyling actual = styledByEditor(editor);
    ASSERT_EQ(actual.styles.size(), expected.styles.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        ASSERT_EQ(actual.styles[i], expected.styles[i]) << "byte " << i;
    ASSERT_EQ(actual.lines.size(), expected.lines.size());
    for (std::size_t line = 0; line < expected.lines.size(); ++line) {
        ASSERT_EQ(actual.lines[line].endState, expected.lines[line].endState) << "line " << line;
        ASSERT_EQ(actual.lines[line].foldLevel & 0xFFFF, expected.lines[line].foldLevel & 0xFFFF)
            << "line " << line;
    }
}

} // namespace

TEST(EditorStyling, SlicedStylingOfALargeDocumentEqualsOnePassAndFollowsEdits) {
    const lexing::Lexer& lexer = lexing::lexerFor(lexing::LexerKind::Yaml, false);
    for (const char* lineBreak : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineBreak[0] == '\r' ? "CRLF" : "LF");
        QsciScintilla editor;
        editor.setUtf8(true);
        gui::EspansoLexer espanso(lexer, &editor);
        editor.setLexer(&espanso);
        editor.setFolding(QsciScintilla::BoxedTreeFoldStyle);
        const QByteArray text = bigMatchFile(lineBreak);
        ASSERT_GT(text.size(), 3 * 64 * 1024);
        editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.constData());
        expectSameAsOnePass(editor, lexer);

        // An opening quote near the start turns much of what follows into string text: the
        // restyle must carry that state through every slice.
        editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 20L, "\"");
        expectSameAsOnePass(editor, lexer);
    }
}
