#pragma once

#include "core/lexing/Lexer.h"

#include <QString>

namespace mw::lexing {

// The CSS class of a style: its name in lower case, other characters than letters and digits
// turned into single dashes ("Id key" → "id-key", "\Char" → "char").
QString cssClassName(const QString& styleName);

// A standalone HTML page showing `text` coloured by `lexer`: one CSS rule per style, with the
// lexer's colours, and the text in a <pre>, every styled stretch a <span> of its style's class.
// Lines of the page's own markup end with CR LF.
QString highlightedHtmlPage(QStringView text, const Lexer& lexer, const QString& title);

} // namespace mw::lexing
