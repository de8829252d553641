#pragma once

#include "core/lexing/LexerTypes.h"
#include "core/lexing/StyleTable.h"

#include <QByteArray>
#include <QStringView>

namespace mw::lexing {

// A hand-written scanner that styles one line at a time. A line is handed over with its line
// break (if any); the lexer writes one style number per code unit of it, gives the line's fold
// level and returns the state the next line starts in. Because everything a line's styling
// depends on arrives in `start`, styling may resume at the start of any line.
class Lexer {
public:
    virtual ~Lexer() = default;
    virtual const LexerInfo& info() const = 0;
    virtual LineState styleLine(QStringView line, LineStart start, quint8* styles,
                                int& foldLevel) const = 0;
};

const Lexer& lexerFor(LexerKind kind, bool dark);

// The length of the line starting at `from`, with its break (CR LF, CR or LF).
qsizetype lineLengthAt(QStringView text, qsizetype from);

// The styling of whole lines: one style per code unit and one entry per line.
struct Styling {
    QByteArray styles;
    std::vector<LineInfo> lines;
};

// Styles `text`, which begins at a line start and ends at a line end, line by line from
// `start`. When `endsText` is set and `text` ends with a line break, the empty line after that
// break gets its entry too, as editors count it as a line.
Styling styleText(const Lexer& lexer, QStringView text, LineStart start = {}, bool endsText = true);
// The same into `out`, whose buffers are reused (for styling a text slice after slice).
void styleTextInto(const Lexer& lexer, QStringView text, LineStart start, bool endsText,
                   Styling& out);

// Maximal runs of equal style over `styles`.
std::vector<StyleRun> toRuns(QByteArrayView styles);

} // namespace mw::lexing
