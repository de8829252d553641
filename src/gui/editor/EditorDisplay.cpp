#include "gui/editor/EditorDisplay.h"

#include "core/workspace/EditorLayout.h"
#include "gui/editor/EspansoLexer.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

using Sci = QsciScintillaBase;

// What a folded block shows after its first line.
constexpr char kPlaceholder[] = "...";
// QScintilla's fold band (set by setFolding in the editor view).
constexpr int kFoldMargin = 2;

long rgbOf(const QColor& colour) {
    // Scintilla colours are 0xBBGGRR.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

bool isHeader(QsciScintilla* editor, int line) {
    return (editor->SendScintilla(Sci::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)) &
            Sci::SC_FOLDLEVELHEADERFLAG) != 0;
}

bool isExpanded(QsciScintilla* editor, int line) {
    return editor->SendScintilla(Sci::SCI_GETFOLDEXPANDED, static_cast<unsigned long>(line)) != 0;
}

// Toggles the block at `line`, giving it the placeholder it shows while folded.
void toggleWithPlaceholder(QsciScintilla* editor, int line) {
    editor->SendScintilla(Sci::SCI_TOGGLEFOLDSHOWTEXT, static_cast<unsigned long>(line),
                          kPlaceholder);
}

} // namespace

namespace display {

void fitLineNumberBand(QsciScintilla* editor) {
    if (editor->marginWidth(0) == 0)
        return; // line numbers hidden
    const int digits = workspace::lineNumberDigits(editor->lines());
    const QString sample(digits, u'9');
    const int width = static_cast<int>(
        editor->SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_LINENUMBER),
                              sample.toLatin1().constData()));
    if (width != editor->marginWidth(0))
        editor->setMarginWidth(0, width);
}

void setWrapColumn(QsciScintilla* editor, int column) {
    int rightMargin = 0;
    if (column > 0) {
        int gutter = 0;
        for (int margin = 0; margin < editor->margins(); ++margin)
            gutter += editor->marginWidth(margin);
        const int leftMargin = static_cast<int>(editor->SendScintilla(Sci::SCI_GETMARGINLEFT));
        const auto width = [editor](const QByteArray& text) {
            return static_cast<int>(editor->SendScintilla(
                Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_DEFAULT),
                text.constData()));
        };
        // Measured as a whole: a zoomed character is a fraction of a pixel wider than its
        // rounded width.
        rightMargin = workspace::wrapRightMargin(editor->viewport()->width() - gutter - leftMargin,
                                                 width(QByteArray(column, ' ')), width(" "));
    }
    if (editor->SendScintilla(Sci::SCI_GETMARGINRIGHT) != rightMargin)
        editor->SendScintilla(Sci::SCI_SETMARGINRIGHT, 0UL, static_cast<long>(rightMargin));
}

void setPaperBehindText(QsciScintilla* editor, QsciLexer* lexer, const QColor& paper) {
    editor->setPaper(paper);
    if (lexer == nullptr)
        return;
    const QColor lexerPaper = lexer->defaultPaper();
    lexer->setDefaultPaper(paper);
    if (const auto* espanso = qobject_cast<const EspansoLexer*>(lexer)) {
        for (int style = 0; style < static_cast<int>(espanso->info().styles.size()); ++style)
            if (!espanso->hasOwnBackground(style))
                lexer->setPaper(paper, style);
        return;
    }
    // Another lexer: styles on the lexer's own paper take the editor's.
    for (int style = 0; style < 128; ++style)
        if (lexer->paper(style) == lexerPaper)
            lexer->setPaper(paper, style);
}

void styleFoldPlaceholder(QsciScintilla* editor, const QsciLexer* lexer) {
    const auto* espanso = qobject_cast<const EspansoLexer*>(lexer);
    const int collapsed = espanso ? espanso->info().roleStyle(lexing::StyleRole::Collapsed) : -1;
    const QColor text = collapsed >= 0 ? lexer->color(collapsed) : QColor(0x80, 0x80, 0x80);
    const auto style = static_cast<unsigned long>(Sci::STYLE_FOLDDISPLAYTEXT);
    editor->SendScintilla(Sci::SCI_STYLESETFORE, style, rgbOf(text));
    editor->SendScintilla(Sci::SCI_STYLESETBACK, style, rgbOf(editor->paper()));
    editor->SendScintilla(Sci::SCI_FOLDDISPLAYTEXTSETSTYLE,
                          static_cast<unsigned long>(Sci::SC_FOLDDISPLAYTEXT_BOXED));
}

void foldAll(QsciScintilla* editor, bool fold) {
    if (!fold) {
        editor->SendScintilla(Sci::SCI_FOLDALL,
                              static_cast<unsigned long>(Sci::SC_FOLDACTION_EXPAND));
        return;
    }
    // Make sure the fold levels of the whole text are known before walking them.
    editor->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    const int lines = editor->lines();
    for (int line = 0; line < lines; ++line)
        if (isHeader(editor, line) && isExpanded(editor, line))
            toggleWithPlaceholder(editor, line);
}

} // namespace display

FoldPlaceholders::FoldPlaceholders(QsciScintilla* editor) : QObject(editor), editor_(editor) {
    // Connected after the editor's own handler, which has folded or unfolded the block.
    connect(editor, &QsciScintillaBase::SCN_MARGINCLICK, this, &FoldPlaceholders::marginClicked);
}

void FoldPlaceholders::marginClicked(int position, int modifiers, int margin) {
    Q_UNUSED(modifiers);
    if (margin != kFoldMargin)
        return;
    const auto line = static_cast<int>(
        editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    if (!isHeader(editor_, line) || isExpanded(editor_, line))
        return;
    // Unfold and fold again, this time with the placeholder.
    toggleWithPlaceholder(editor_, line);
    toggleWithPlaceholder(editor_, line);
}

} // namespace mw::gui
