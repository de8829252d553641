#pragma once

#include "core/lexing/Lexer.h"
#include "core/lexing/Utf8Styling.h"

#include <Qsci/qscilexercustom.h>

namespace mw::gui {

// Copies a core lexer's styling into the editor: for the lines Scintilla asks about, one
// SCI_SETSTYLINGEX call with the style of every byte, and each line's state and fold level.
// Styling restarts at the start of the first line asked for, from the state stored on the line
// before, so an edit restyles from its own line.
class EspansoLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    EspansoLexer(const lexing::Lexer& lexer, QObject* parent);

    const lexing::LexerInfo& info() const { return lexer_.info(); }
    const char* language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    bool defaultEolFill(int style) const override;
    void styleText(int start, int end) override;
    // Sets the font family and size of every style, keeping each style's weight and slant.
    void setFont(const QFont& font, int style = -1) override;

    // True when the style paints a background of its own (a code block, a directive); the
    // others show the editor's paper.
    bool hasOwnBackground(int style) const;
    // Colour of a style role (current line, brackets), invalid when the lexer has none.
    QColor roleBackground(lexing::StyleRole role) const;

private:
    QColor resolve(int colour) const;

    const lexing::Lexer& lexer_;
    QByteArray language_;
    lexing::Utf8StylingScratch scratch_;
};

} // namespace mw::gui
