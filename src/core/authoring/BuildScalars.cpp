/*
 * Decides how the match builder writes a text as a YAML scalar so that it reads back as exactly
 * that text. plainOrQuoted leaves a text plain only when nothing in it could be read as an
 * indicator, a comment, a key or another type. Otherwise it hands the text to quotedScalar, which
 * uses single quotes unless a character needs the double-quoted escapes of the YAML quoting
 * helper. blockCanHold and blockScalarValue serve block scalars, and all of them share the
 * needsEscape and hasUnpairedSurrogate tests.
 */
#include "core/authoring/BuildScalars.h"

#include "core/yaml/YamlQuote.h"

#include <QRegularExpression>

namespace mw::authoring {

namespace {

// Characters that no YAML scalar holds as they are outside a double-quoted escape: line breaks,
// control characters other than the tab, the byte order mark and the non-characters.
bool needsEscape(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0x2028 ||
           u == 0x2029 || u == 0xFEFF || u == 0xFFFE || u == 0xFFFF;
}

// A high surrogate must be followed at once by a low one, and a low surrogate may not stand alone.
// Either half on its own makes the callers choose the escaped form or refuse a block line. For
// example, a high surrogate at the last index returns true.
bool hasUnpairedSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return true;
            // Steps over the low half of a valid pair so the next pass does not take it for a lone
            // low surrogate.
            ++i;
        } else if (text[i].isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

QString doubleQuoted(QStringView text) {
    return yaml::doubleQuotedScalar(text);
}

bool looksLikeOtherType(QStringView text) {
    static const QRegularExpression special(
        QStringLiteral("^(~|null|Null|NULL|true|True|TRUE|false|False|FALSE|yes|Yes|YES|no|No|NO|"
                       "on|On|ON|off|Off|OFF|y|Y|n|N|=|<<|\\.inf|\\.Inf|\\.INF|\\.nan|\\.NaN|"
                       "\\.NAN)$"));
    // The whole text must be one of these words: "Yes" matches, "Yesterday" does not.
    if (special.match(text).hasMatch())
        return true;
    // Anything that starts like a number may be read as one (also 1_000, 0x1F, 1:30, +.5).
    const QChar first = text[0];
    if (first.isDigit())
        return true;
    // A sign or dot counts as a number start only when a digit, ".digit" or "inf" (any case)
    // follows. So "-5", "+.5", ".inf" and "-.INF" are quoted, while "-", "-x" and "." stay plain.
    // The size checks keep text[1] and text[2] in range. text[0] above needs a non-empty text,
    // which plainOrQuoted tests first.
    return (first == u'+' || first == u'-' || first == u'.') && text.size() > 1 &&
           (text[1].isDigit() || (text[1] == u'.' && text.size() > 2 && text[2].isDigit()) ||
            text.mid(1).startsWith(QStringLiteral("inf"), Qt::CaseInsensitive) ||
            text.mid(1).startsWith(QStringLiteral(".inf"), Qt::CaseInsensitive));
}

} // namespace

QString quotedScalar(QStringView text) {
    // A tab inside the text stays in single quotes, but a tab at the start or end sends the text
    // to the double-quoted form. An empty text becomes ''.
    const bool tabAtEnd = !text.isEmpty() && (text.front() == u'\t' || text.back() == u'\t');
    bool escape = tabAtEnd || hasUnpairedSurrogate(text);
    for (qsizetype i = 0; i < text.size() && !escape; ++i)
        escape = needsEscape(text[i]);
    if (escape)
        return doubleQuoted(text);
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        out += c;
        // Doubles each quotation mark: it's becomes 'it''s'.
        if (c == u'\'')
            out += c;
    }
    return out + u'\'';
}

QString plainOrQuoted(QStringView text) {
    static const QString indicators = QStringLiteral("-?:,[]{}#&*!|>'\"%@`");
    // The empty test comes first, so empty text is quoted as '' and looksLikeOtherType never reads
    // text[0] of an empty view.
    const bool plain = !text.isEmpty() && !indicators.contains(text.front()) &&
                       text.front() != u' ' && text.back() != u' ' && !text.endsWith(u':') &&
                       !text.contains(QStringLiteral(": ")) &&
                       !text.contains(QStringLiteral(" #")) && !text.contains(u'\t') &&
                       !hasUnpairedSurrogate(text) && !looksLikeOtherType(text) &&
                       std::none_of(text.begin(), text.end(), needsEscape);
    return plain ? text.toString() : quotedScalar(text);
}

bool blockCanHold(QStringView line) {
    return !hasUnpairedSurrogate(line) && std::none_of(line.begin(), line.end(), needsEscape);
}

QString blockScalarValue(const QStringList& lines, bool folded) {
    qsizetype count = lines.size();
    // Trailing empty lines add nothing: ["a", "", ""] gives "a\n".
    while (count > 0 && lines[count - 1].isEmpty())
        --count;
    // A block with only empty lines gives an empty text, with no line break.
    if (count == 0)
        return {};
    QString value;
    bool previousContent = false;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& line = lines[i];
        // Literal lines keep every break: ["a", "", "b"] gives "a\n\nb\n".
        if (!folded) {
            if (i > 0)
                value += u'\n';
            value += line;
            continue;
        }
        // Folding: a single break between two lines of text becomes a blank; each empty line
        // stands for one line break.
        if (line.isEmpty()) {
            // Folded trace of ["a", "b", "", "c"]: "a", then " b", then the empty line adds "\n"
            // and resets previousContent, so "c" follows without a blank. The result is "a
            // b\nc\n".
            value += u'\n';
            previousContent = false;
            continue;
        }
        if (previousContent)
            value += u' ';
        value += line;
        previousContent = true;
    }
    return value + u'\n';
}

} // namespace mw::authoring
