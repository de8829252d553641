/*
 * Picks the shared lexer for each kind and colour scheme, then drives it over a text line by line,
 * feeding each line's end state into the next line. styleText wraps styleTextInto, which fills one
 * `Styling` with a style per code unit and an entry per line. toRuns afterwards collapses those
 * style bytes into runs of equal style.
 */
#include "core/lexing/Lexer.h"

#include "core/lexing/BatchLexer.h"
#include "core/lexing/MarkdownLexer.h"
#include "core/lexing/PowerShellLexer.h"
#include "core/lexing/YamlLexer.h"

namespace mw::lexing {

// Each lexer is built once per kind and scheme as a function-local static and lives for the rest
// of the program, so callers may keep the returned reference. Yaml is the fallback: its own case
// and any kind the switch does not list both reach the final return.
const Lexer& lexerFor(LexerKind kind, bool dark) {
    static const YamlLexer yaml[2] = {YamlLexer(false), YamlLexer(true)};
    static const MarkdownLexer markdown[2] = {MarkdownLexer(false), MarkdownLexer(true)};
    static const BatchLexer batch[2] = {BatchLexer(false), BatchLexer(true)};
    static const PowerShellLexer powerShell[2] = {PowerShellLexer(false), PowerShellLexer(true)};
    const int variant = dark ? 1 : 0;
    switch (kind) {
    case LexerKind::Markdown:
        return markdown[variant];
    case LexerKind::Batch:
        return batch[variant];
    case LexerKind::PowerShell:
        return powerShell[variant];
    case LexerKind::Yaml:
        break;
    }
    return yaml[variant];
}

// For "ab\r\ncd" from 0, the CR at index 2 is followed by LF, so the result is 4. From 4 no break
// follows, so the result is size - from = 2. When from equals size the result is 0.
qsizetype lineLengthAt(QStringView text, qsizetype from) {
    // A plain loop: lines are short, and a library search costs more per call than it saves.
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = from; i < size; ++i) {
        const char16_t c = data[i];
        if (c == u'\n')
            return i + 1 - from;
        if (c == u'\r')
            return (i + 1 < size && data[i + 1] == u'\n' ? i + 2 : i + 1) - from;
    }
    return size - from;
}

Styling styleText(const Lexer& lexer, QStringView text, LineStart start, bool endsText) {
    Styling result;
    styleTextInto(lexer, text, start, endsText, result);
    return result;
}

void styleTextInto(const Lexer& lexer, QStringView text, LineStart start, bool endsText,
                   Styling& out) {
    out.styles.resize(text.size());
    out.lines.clear();
    // Lexers write quint8 while the byte array holds char, so the cast lets them write straight
    // into the reused buffer.
    quint8* styles = reinterpret_cast<quint8*>(out.styles.data());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype length = lineLengthAt(text, pos);
        LineInfo line;
        line.endState = lexer.styleLine(text.mid(pos, length), start, styles + pos, line.foldLevel);
        out.lines.push_back(line);
        // Every line after the first resumes from the state the previous line returned and is
        // never the start of the text.
        start = {line.endState, false};
        pos += length;
    }
    const bool endsWithBreak = !text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r');
    // The text "a\n" ends up with two entries and "a" with one. An empty text gets a single entry,
    // styled from the carried state with no code units.
    if (endsText && (text.isEmpty() || endsWithBreak)) {
        LineInfo line;
        line.endState = lexer.styleLine(QStringView(), start, styles, line.foldLevel);
        out.lines.push_back(line);
    }
}

std::vector<StyleRun> toRuns(QByteArrayView styles) {
    std::vector<StyleRun> runs;
    qsizetype i = 0;
    while (i < styles.size()) {
        qsizetype j = i + 1;
        while (j < styles.size() && styles[j] == styles[i])
            ++j;
        // The cast to quint8 keeps styles above 127 from turning negative. For example, styles
        // {1,1,2} give the runs {0,2,1} and {2,1,2}, and empty input gives no runs.
        runs.push_back({i, j - i, static_cast<quint8>(styles[i])});
        i = j;
    }
    return runs;
}

} // namespace mw::lexing
