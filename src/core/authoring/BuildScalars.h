#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// How the match builder writes a value so that it reads back as exactly the text typed.
namespace mw::authoring {

// The quoted scalar of a text: between single quotation marks with every quotation mark
// doubled ('it''s'). A text that a single-quoted scalar cannot hold as it is (a line break, a
// control character, a tab at either end) is written double-quoted with escapes instead.
QString quotedScalar(QStringView text);

// A value written as it is where that reads back as the same text (`red`, `Hello world`), and as
// the quoted scalar where YAML would read it differently: a comment sign, a leading indicator
// (`*`, `&`, `!`, `%`, `@`, `[`, `{`...), ": ", blanks at the ends, a number, `true`, `null`.
QString plainOrQuoted(QStringView text);

// Whether a block scalar line (six or twelve blanks, then the text) holds `line` as it is.
bool blockCanHold(QStringView line);

// The text a block scalar with these (trimmed) lines gives: literal lines joined by line breaks,
// folded lines joined by blanks with each empty line a line break; one line break at the end,
// none for a block of empty lines.
QString blockScalarValue(const QStringList& lines, bool folded);

} // namespace mw::authoring
