#include "core/workspace/YamlIndent.h"

namespace mw::workspace {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The line without a trailing comment and trailing blanks. A "#" starts a comment at the start
// or after a blank, outside quotes.
QStringView withoutComment(QStringView line) {
    QChar quote;
    qsizetype end = line.size();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if ((c == u'"' || c == u'\'') && (i == 0 || !line[i - 1].isLetterOrNumber()))
            quote = c;
        else if (c == u'#' && (i == 0 || isBlank(line[i - 1]))) {
            end = i;
            break;
        }
    }
    while (end > 0 && (isBlank(line[end - 1]) || line[end - 1] == u'\r' || line[end - 1] == u'\n'))
        --end;
    return line.first(end);
}

// A block scalar header at the end of a value: "|" or ">" with chomping and indentation
// indicators ("|-", ">+", "|2-"), after ": ", "- " or alone.
bool endsWithBlockScalar(QStringView text) {
    qsizetype i = text.size();
    while (i > 0 && (text[i - 1] == u'-' || text[i - 1] == u'+' || text[i - 1].isDigit()))
        --i;
    if (i == 0 || (text[i - 1] != u'|' && text[i - 1] != u'>'))
        return false;
    --i;
    return i == 0 || isBlank(text[i - 1]);
}

} // namespace

int yamlIndentAfter(QStringView previousLine, int indentWidth) {
    qsizetype indent = 0;
    while (indent < previousLine.size() && isBlank(previousLine[indent]))
        ++indent;
    const QStringView text = withoutComment(previousLine);
    if (text.size() <= indent)
        return static_cast<int>(indent); // blank or comment only
    // The column where this line's content (its first key) starts: after any "- " markers.
    qsizetype content = indent;
    while (content < text.size() && text[content] == u'-' &&
           (content + 1 == text.size() || isBlank(text[content + 1]))) {
        ++content;
        while (content < text.size() && isBlank(text[content]))
            ++content;
    }
    const bool opensBlock = text.endsWith(u':') || endsWithBlockScalar(text);
    if (content == text.size()) // a bare "-": its item goes on the next line, under the marker + 2
        return static_cast<int>(text.size() + 1);
    if (opensBlock)
        return static_cast<int>(content) + indentWidth;
    return static_cast<int>(content);
}

} // namespace mw::workspace
