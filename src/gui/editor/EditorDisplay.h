#pragma once

#include <QColor>
#include <QObject>

class QsciLexer;
class QsciScintilla;

namespace mw::gui {

// How an editor shows its text beyond what the lexer colours: the line-number band, wrapping
// at the margin column, the paper, and the placeholder of a folded block.
namespace display {

// Makes the line-number band wide enough for the document's largest line number.
void fitLineNumberBand(QsciScintilla* editor);
// Ends the text area just after `column` characters (wrapping at the right margin), or gives
// the text the whole width when `column` is 0. Follows the gutter bands and the zoom.
void setWrapColumn(QsciScintilla* editor, int column);
// The editor's paper, and the background of every style that has none of its own (styles with
// their own background, such as a code block or a directive, keep it).
void setPaperBehindText(QsciScintilla* editor, QsciLexer* lexer, const QColor& paper);
// The placeholder of a folded block in the lexer's "Collapsed" style: its text colour in a box.
void styleFoldPlaceholder(QsciScintilla* editor, const QsciLexer* lexer);
// Folds (with placeholders) or unfolds every block.
void foldAll(QsciScintilla* editor, bool fold);

} // namespace display

// Gives every block the user folds in the fold band its placeholder.
class FoldPlaceholders : public QObject {
    Q_OBJECT
public:
    explicit FoldPlaceholders(QsciScintilla* editor);

private:
    void marginClicked(int position, int modifiers, int margin);
    QsciScintilla* editor_;
};

} // namespace mw::gui
