// How the editor shows its text: wrapping at the margin column, the line-number band, the paper
// and the styles' own backgrounds across theme changes and the print preview, the placeholder of
// a folded block, and YAML-aware auto-indent.
#include "MainWindowHarness.h"
#include "core/lexing/StyleTable.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/PrintController.h"
#include "gui/shell/CommandRegistry.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;
using Sci = QsciScintillaBase;
using namespace Qt::Literals::StringLiterals;

namespace {

// Writes `text` to a file through the harness, opens it and lets queued events run so the editor
// is laid out before anything is measured. On failure it records a non-fatal failure and returns
// null, so each caller must ASSERT on the result.
QsciScintilla* openIn(MainWindowHarness& h, const QString& name, const QByteArray& text) {
    auto* document = h.window->documents().openFile(h.writeMatchFile(name, text));
    EXPECT_NE(document, nullptr);
    QApplication::processEvents();
    return document ? document->editor() : nullptr;
}

// Scintilla colours are 0xBBGGRR.
int rgb(long bgr) {
    // Swaps the low and high bytes and keeps the middle one, so a Scintilla value of 0x0000FF
    // comes out as 0xFF0000 and can be compared with ordinary 0xRRGGBB literals.
    return static_cast<int>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

// Asks Scintilla itself for the style's back colour, so the test sees what is drawn rather than
// what the lexer object holds.
int background(QsciScintilla* editor, int style) {
    return rgb(editor->SendScintilla(Sci::SCI_STYLEGETBACK, static_cast<unsigned long>(style)));
}

// Takes the first style number from 0 to 63 whose lexer description equals `name`, so the tests do
// not depend on style numbering. With no match it records a failure and falls back to style 0, so
// later expectations still run.
int styleNamed(MainWindowHarness& h, QsciScintilla* editor, const char* name) {
    const QsciLexer* lexer = editor->lexer();
    for (int style = 0; style < 64; ++style)
        if (lexer->description(style) == QString::fromLatin1(name))
            return style;
    ADD_FAILURE() << "no style " << name;
    Q_UNUSED(h);
    return 0;
}

// The number of characters on the first display line of a wrapped document line.
int firstSubLineLength(QsciScintilla* editor, int line) {
    const long start =
        editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end =
        editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    // Takes the y of the line's first character, then walks forward until the y changes. The
    // offset of that position is the length of the first display line. A line that does not wrap
    // keeps one y throughout, so its whole length comes back. For "# " + 78 x + " " + 100 y, the y
    // changes at offset 81.
    const long y = editor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, start);
    for (long position = start; position <= end; ++position)
        if (editor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, position) != y)
            return static_cast<int>(position - start);
    return static_cast<int>(end - start);
}

void pressEnterAtEndOf(QsciScintilla* editor, int line) {
    // The caret column is the leading-blank count (the index of the trimmed text) plus the trimmed
    // length. For "    replace: |" that is 4 + 10 = 14; a blank line gives 0.
    editor->setCursorPosition(line, editor->text(line).trimmed().size() +
                                        editor->text(line).indexOf(editor->text(line).trimmed()));
    // The Return press is sent straight to the editor widget, so the editor's own key handling,
    // including auto-indent, runs as it would for typing.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(editor, &enter);
}

} // namespace

TEST(EditorDisplay, WrapAtRightMarginWrapsAtTheMarginColumnAtEveryZoom) {
    MainWindowHarness h(
        "AppTheme=0\nWordWrapLines=1\nWrapToWindow=0\nShowRtMargin=1\nRtMarginPos=80\n");
    // The window is far wider than 80 columns, so any break seen below comes from the margin
    // column and not from the window edge.
    h.window->resize(1900, 800);
    // Comments, so one style each: a word that ends in the 80th column, and one that ends in
    // the 81st.
    const QByteArray fits = "# " + QByteArray(78, 'x') + " " + QByteArray(100, 'y');
    // In `fits`, "#" and the blank take columns 1 and 2 and the x word takes columns 3 to 80. In
    // `goesDown`, the x word ends in column 81, so only "# " (2 characters) stays on the first
    // display line.
    const QByteArray goesDown = "# " + QByteArray(79, 'x') + " " + QByteArray(100, 'y');
    QsciScintilla* editor = openIn(h, u"long.yml"_s, fits + "\n" + goesDown + "\n");
    ASSERT_NE(editor, nullptr);
    for (const char* zoom : {"iZoom2", "iZoom4"}) { // 100 % and 150 %
        SCOPED_TRACE(zoom);
        h.trigger(QString::fromLatin1(zoom));
        QApplication::processEvents();
        // The first display line keeps the word and its blank; the next word goes down.
        EXPECT_EQ(firstSubLineLength(editor, 0), 81);
        EXPECT_EQ(firstSubLineLength(editor, 1), 2) << "a word past the margin goes down";
        EXPECT_EQ(editor->SendScintilla(Sci::SCI_GETEDGECOLUMN), 80);
        // The margin line, drawn after 80 columns from the text's start, is inside the text area.
        const long textStart = editor->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, 0L);
        // This is the pixel width of 80 blanks in the default style. Added to the x of position 0,
        // it gives where the margin line falls; that must lie left of the viewport's width less
        // the reserved right margin.
        const long columns = editor->SendScintilla(Sci::SCI_TEXTWIDTH,
                                                   static_cast<unsigned long>(Sci::STYLE_DEFAULT),
                                                   QByteArray(80, ' ').constData());
        EXPECT_LT(textStart + columns,
                  editor->viewport()->width() - editor->SendScintilla(Sci::SCI_GETMARGINRIGHT));
    }
    // A theme switch keeps the editor's font and the wrap at the margin column.
    const QString family = editor->lexer()->font(0).family();
    h.trigger(u"iTheme6"_s); // Graphite
    QApplication::processEvents();
    EXPECT_EQ(editor->lexer()->font(0).family(), family);
    EXPECT_EQ(firstSubLineLength(editor, 0), 81);
    h.trigger(u"iWrapWin"_s);
    QApplication::processEvents();
    EXPECT_GT(firstSubLineLength(editor, 1), 2) << "at the window edge the word stays";
    // Once wrapping follows the window, no right-hand margin is reserved in the viewport.
    EXPECT_EQ(editor->SendScintilla(Sci::SCI_GETMARGINRIGHT), 0);
}

TEST(EditorDisplay, LineNumberBandWidensWithTheLineCount) {
    MainWindowHarness h;
    QsciScintilla* editor = openIn(h, u"short.yml"_s, "matches:\n");
    ASSERT_NE(editor, nullptr);
    // This is the width of margin 0, the line-number band, while the document has only a couple of
    // lines.
    const int narrow = editor->marginWidth(0);
    const auto textWidth = [editor](const char* sample) {
        return static_cast<int>(editor->SendScintilla(
            Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_LINENUMBER), sample));
    };
    // Even a short document gets a band wide enough for three digits.
    EXPECT_GE(narrow, textWidth("999"));
    // Appending 12345 line breaks pushes the line count past ten thousand, so the numbers need
    // five digits.
    editor->append(QString(12345, u'\n'));
    QApplication::processEvents();
    // The band must fit five digits plus half a digit's width of padding.
    EXPECT_GE(editor->marginWidth(0), textWidth("12346") + textWidth("9") / 2)
        << "a five-digit number and room around it";
    EXPECT_GT(editor->marginWidth(0), narrow);
    h.trigger(u"iZoom6"_s); // 200 %
    // After the zoom change, the band must still fit five digits as measured at the new zoom.
    EXPECT_GE(editor->marginWidth(0), textWidth("12346"));
}

TEST(EditorDisplay, StylesKeepTheirBackgroundsAndPaperFollowsTheTheme) {
    MainWindowHarness h("AppTheme=0\n"); // a light theme
    QsciScintilla* yaml = openIn(h, u"base.yml"_s, "matches:\n  - trigger: x\n");
    QsciScintilla* markdown = openIn(h, u"notes.md"_s, "```\ncode\n```\n");
    ASSERT_TRUE(yaml && markdown);
    // Styles are found by description, so the test survives any renumbering of the lexers' styles.
    const int directive = styleNamed(h, yaml, "Directive");
    const int codeblock = styleNamed(h, markdown, "Codeblock");
    // The expected code-block colour is taken from the shared style table, not written as a
    // literal, so the test follows the table.
    const int lightCode = mw::lexing::lexerInfo(mw::lexing::LexerKind::Markdown, false)
                              .styles[static_cast<std::size_t>(codeblock)]
                              .background;
    // Under a light theme, style 0 and STYLE_DEFAULT take the given paper colour. The YAML
    // Directive style keeps its own grey, and the Markdown code block keeps its table colour
    // whatever the paper is.
    const auto expectLight = [&](int paper) {
        EXPECT_EQ(background(yaml, 0), paper);
        EXPECT_EQ(background(yaml, Sci::STYLE_DEFAULT), paper);
        EXPECT_EQ(background(yaml, directive), 0xC0C0C0);
        EXPECT_EQ(background(markdown, 0), paper);
        EXPECT_EQ(background(markdown, codeblock), lightCode);
    };
    expectLight(0xFFFFFF);
    h.trigger(u"iTheme10"_s); // Mica, dark
    EXPECT_NE(background(yaml, 0), 0xFFFFFF);
    EXPECT_EQ(background(yaml, directive), background(yaml, 0)) << "no grey bar when dark";
    h.trigger(u"iTheme16"_s); // Windows 10, light again
    expectLight(0xFFFFFF);
    h.trigger(u"iTheme12"_s); // Office 2010 Blue
    // Here the paper is a tinted colour rather than white, yet the style backgrounds stay the
    // same. This shows that paper and style backgrounds are set separately.
    expectLight(0xEDF5FF);

    h.trigger(u"iTheme6"_s); // Graphite, dark
    int previewPaper = -1;
    int previewDirective = -1;
    // The preview runner is replaced by a lambda that records colours while the preview would be
    // showing. That checks the state during the preview without opening a dialog.
    h.window->printing().setPreviewRunner([&](QPrintPreviewDialog&) {
        previewPaper = background(yaml, Sci::STYLE_DEFAULT);
        previewDirective = background(yaml, directive);
    });
    // The YAML document was opened first, so index 0 makes the preview act on it.
    h.window->documents().tabWidget()->setCurrentIndex(0);
    ASSERT_TRUE(h.trigger(u"actPrnPre"_s));
    EXPECT_EQ(previewPaper, 0xFFFFFF) << "a light paper in the preview";
    EXPECT_EQ(previewDirective, 0xC0C0C0);
    EXPECT_NE(background(yaml, 0), 0xFFFFFF) << "dark again afterwards";
}

TEST(EditorDisplay, AFoldedMatchShowsItsPlaceholderInTheCollapsedStyle) {
    MainWindowHarness h("AppTheme=0\n"); // a light theme
    QsciScintilla* editor = openIn(h, u"base.yml"_s,
                                   "matches:\n  - trigger: \":a\"\n    replace: A\n"
                                   "  - trigger: \":b\"\n    replace: B\n");
    ASSERT_NE(editor, nullptr);
    // The placeholder's text colour is exactly 0x808080, which is the colour the pixel count below
    // looks for.
    EXPECT_EQ(rgb(editor->SendScintilla(Sci::SCI_STYLEGETFORE,
                                        static_cast<unsigned long>(Sci::STYLE_FOLDDISPLAYTEXT))),
              0x808080);
    h.window->resize(900, 600);
    // Counts pixels of exactly 0x808080 in the second display row (y from one line height up to
    // two), from where the text starts to the right edge. With nothing folded the count must be 0,
    // so nothing else on that row may use this grey.
    const auto placeholderPixels = [editor] {
        QApplication::processEvents();
        const QImage image = editor->viewport()->grab().toImage();
        const int textStart =
            static_cast<int>(editor->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, 0L));
        const int lineHeight = static_cast<int>(editor->SendScintilla(Sci::SCI_TEXTHEIGHT, 1UL));
        int grey = 0;
        // The first match's line: the placeholder box follows its text.
        for (int y = lineHeight; y < 2 * lineHeight && y < image.height(); ++y)
            for (int x = textStart; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(0x80, 0x80, 0x80))
                    ++grey;
        return grey;
    };
    EXPECT_EQ(placeholderPixels(), 0);
    h.trigger(u"iFoldAll"_s);
    EXPECT_FALSE(editor->SendScintilla(Sci::SCI_GETFOLDEXPANDED, 1UL));
    EXPECT_GT(placeholderPixels(), 0) << "Fold all shows the placeholder";
    h.trigger(u"iUnfoldAll"_s);
    EXPECT_EQ(placeholderPixels(), 0);

    // A click in the fold band folds the match with its placeholder too.
    const long position = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1UL);
    Q_EMIT editor->SCN_MARGINCLICK(static_cast<int>(position), 0, 2);
    EXPECT_FALSE(editor->SendScintilla(Sci::SCI_GETFOLDEXPANDED, 1UL));
    EXPECT_GT(placeholderPixels(), 0);
}

TEST(EditorDisplay, EnterIndentsSoTheNextYamlKeyIsValid) {
    MainWindowHarness h;
    QsciScintilla* editor =
        openIn(h, u"base.yml"_s, "matches:\n  - trigger: \":x\"\n    replace: |\n");
    ASSERT_NE(editor, nullptr);
    struct Case {
        int line;
        int column;
    };
    // After "matches:" one indent in; after the item under its key; after "|" one deeper.
    for (const Case c : {Case{0, 2}, Case{2, 4}, Case{4, 6}}) {
        SCOPED_TRACE(c.line);
        pressEnterAtEndOf(editor, c.line);
        int line = 0;
        int column = 0;
        editor->getCursorPosition(&line, &column);
        EXPECT_EQ(line, c.line + 1);
        EXPECT_EQ(column, c.column);
    }
    // Other documents keep the plain auto-indent.
    QsciScintilla* notes = openIn(h, u"notes.md"_s, "  - item:\n");
    pressEnterAtEndOf(notes, 0);
    int line = 0;
    int column = 0;
    notes->getCursorPosition(&line, &column);
    EXPECT_EQ(column, 2);
}
