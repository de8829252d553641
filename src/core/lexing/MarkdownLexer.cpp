/*
 * Styles one Markdown line from the state left by the line above. Regions that span lines (fenced
 * code, front matter and an open HTML comment) are settled first. Otherwise the line's leading
 * construct is classified (heading, rule, quote, table, list or definition marker) and styleInline
 * colours the rest. The returned state packs the open region in the low bits, the fence's
 * character and length, and flags saying whether the line was paragraph text, blank or indented
 * code. The next line's rules for underlined headings and indented code read those flags.
 */
#include "core/lexing/MarkdownLexer.h"

#include "core/lexing/ScanHelpers.h"

namespace mw::lexing {

namespace {

using namespace scan;
using namespace mdstyle;
using namespace mdstate;

// The index of `mark` in `s` from `from` before `end`, or -1.
qsizetype find(QStringView s, qsizetype from, qsizetype end, QStringView mark) {
    if (from >= end)
        return -1;
    // Searching only s.first(end) keeps a match from reaching past `end`, while the returned index
    // still counts from the start of `s`.
    const qsizetype at = s.first(end).indexOf(mark, from);
    return at;
}

qsizetype runOf(QStringView s, qsizetype i, qsizetype end, char16_t c) {
    qsizetype j = i;
    while (j < end && s[j] == c)
        ++j;
    return j - i;
}

// Styles inline text of [from, end). Returns true when an HTML comment stays open at the end.
bool styleInline(QStringView s, qsizetype from, qsizetype end, quint8* styles) {
    // Each branch sets the span `n` of its construct and the construct's style. When no closing
    // mark is found, the branch leaves n at 1 (or at the opening run) and the style at Text, so
    // scanning goes on just after the opener.
    qsizetype i = from;
    while (i < end) {
        const char16_t c = s[i].unicode();
        const char16_t next = i + 1 < end ? s[i + 1].unicode() : u'\0';
        qsizetype close = -1;
        quint8 style = Text;
        qsizetype n = 1;
        // A backslash takes the next unit with it, so an escaped marker never opens a construct.
        if (c == u'\\' && i + 1 < end) {
            n = 2;
        } else if (c == u'`') {
            const qsizetype ticks = runOf(s, i, end, u'`');
            // The closing mark must be a run of the same number of backticks. When none follows,
            // the whole opening run is passed over as text, so a shorter run inside it is not
            // tried again.
            close = find(s, i + ticks, end, QStringView(s).mid(i, ticks));
            n = close < 0 ? ticks : close + ticks - i;
            style = close < 0 ? Text : Block;
        } else if (c == u'<' && s.mid(i).startsWith(u"<!--")) {
            close = find(s, i + 4, end, u"-->");
            if (close < 0) {
                // An unclosed comment takes the rest of the line, line break included. The true
                // result tells the caller to carry the comment over to the next line.
                fill(styles, i, s.size(), Comment);
                return true;
            }
            n = close + 3 - i, style = Comment;
        } else if (c == u'<' && (isAsciiLetter(next) || next == u'/')) {
            close = find(s, i + 1, end, u">");
            if (close >= 0) {
                const QStringView inner = s.mid(i + 1, close - i - 1);
                // A tag that holds "://" or '@' is styled as a link; any other tag is styled as
                // HTML.
                style = inner.contains(u"://") || inner.contains(u'@') ? Link : HtmlCode;
                n = close + 1 - i;
            }
        } else if (c == u'{' && (next == u'+' || next == u'-' || next == u'~') && i + 2 < end &&
                   s[i + 2] == next) {
            const char16_t mark[] = {next, next, u'}'};
            // The closing mark repeats the second character and adds '}': "{++" closes with "++}",
            // "{--" with "--}" and "{~~" with "~~}".
            close = find(s, i + 3, end, QStringView(mark, 3));
            if (close >= 0) {
                n = close + 3 - i;
                style = next == u'+' ? MarkAdded : next == u'-' ? MarkDeleted : MarkEdited;
            }
        } else if (c == u'!' && next == u'[') {
            const qsizetype bracket = find(s, i + 2, end, u"]");
            if (bracket >= 0 && bracket + 1 < end && s[bracket + 1] == u'(' &&
                (close = find(s, bracket + 2, end, u")")) >= 0)
                n = close + 1 - i, style = Image;
        } else if (c == u'[') {
            const qsizetype bracket = find(s, i + 1, end, u"]");
            if (bracket >= 0) {
                const char16_t after = bracket + 1 < end ? s[bracket + 1].unicode() : u'\0';
                // A footnote reference [^x] covers only its brackets. Otherwise "](...)" makes a
                // link and "][...]" makes a reference.
                if (next == u'^') {
                    n = bracket + 1 - i, style = Footnote;
                } else if (after == u'(' && (close = find(s, bracket + 2, end, u")")) >= 0) {
                    n = close + 1 - i, style = Link;
                } else if (after == u'[' && (close = find(s, bracket + 2, end, u"]")) >= 0) {
                    n = close + 1 - i, style = Reference;
                }
            }
        } else if (c == u'~' && next == u'~') {
            if ((close = find(s, i + 2, end, u"~~")) >= 0)
                n = close + 2 - i, style = CrossedOut;
        } else if (c == u'*' || c == u'_') {
            const qsizetype marks = std::min<qsizetype>(runOf(s, i, end, c), 3);
            // An underscore between two word characters, as in "snake_case", is part of the word
            // and not emphasis.
            const bool intraword = c == u'_' && i > 0 && isWord(s[i - 1].unicode()) && isWord(next);
            if (!intraword && i + marks < end && !isBlank(s[i + marks].unicode())) {
                const QStringView mark = s.mid(i, marks);
                // The search for the closing mark starts one unit past the opening marks, so
                // emphasis holds at least one character. For "**a**", marks is 2, the closing "**"
                // is found at 3, and the span is 5, styled Bold.
                if ((close = find(s, i + marks + 1, end, mark)) >= 0) {
                    n = close + marks - i;
                    style = marks == 3 ? BoldItalic : marks == 2 ? Bold : Italic;
                }
            }
        } else if (c == u'$') {
            const bool display = next == u'$';
            const qsizetype open = display ? 2 : 1;
            // Math must open onto a non-blank character, so "$ 5" stays text. "$$" looks for a
            // closing "$$" and a single '$' looks for '$'.
            if (i + open < end && !isBlank(s[i + open].unicode()) &&
                (close = find(s, i + open, end, display ? u"$$" : u"$")) >= 0)
                n = close + open - i, style = MathBg;
        }
        fill(styles, i, i + n, style);
        i += n;
    }
    return false;
}

// A fence of three or more backticks or tildes after at most three blanks: its length, or 0.
qsizetype fenceAt(QStringView s, qsizetype indent, qsizetype end, char16_t* fenceChar) {
    // `indent` counts the leading blanks. More than three of them means the line is not a fence.
    if (indent > 3 || indent >= end || (s[indent] != u'`' && s[indent] != u'~'))
        return 0;
    *fenceChar = s[indent].unicode();
    const qsizetype length = runOf(s, indent, end, *fenceChar);
    return length >= 3 ? length : 0;
}

bool onlyChars(QStringView s, qsizetype from, qsizetype end, char16_t c, bool spaces) {
    // An empty range counts as made only of `c`.
    for (qsizetype i = from; i < end; ++i)
        if (s[i] != c && !(spaces && isBlank(s[i].unicode())))
            return false;
    return true;
}

} // namespace

LineState MarkdownLexer::styleLine(QStringView s, LineStart start, quint8* styles,
                                   int& foldLevel) const {
    // Rules test characters only up to `end`, but styles are filled up to `size`, so the tail of
    // the line after `end` takes the block's style too.
    const qsizetype end = contentEnd(s);
    const qsizetype size = s.size();
    fill(styles, 0, size, Default);
    const LineState region = start.state & kRegionMask;
    foldLevel = kFoldBase;
    qsizetype indent = 0;
    while (indent < end && isBlank(s[indent].unicode()))
        ++indent;

    if (region == kFenced) {
        const char16_t open = (start.state & kTildeFence) ? u'~' : u'`';
        const qsizetype openLength = (start.state >> kFenceLengthShift) & kFenceLengthMask;
        char16_t fenceChar = 0;
        const qsizetype length = fenceAt(s, indent, end, &fenceChar);
        foldLevel = kFoldBase + 1;
        // A fence closes only with the same character, at least the opening length and nothing but
        // blanks after it. A block opened with four backticks stays open on a line of three. Both
        // the inner lines and the closing line fold one level in.
        if (length >= openLength && fenceChar == open &&
            onlyChars(s, indent + length, end, u' ', true)) {
            fill(styles, 0, size, FenceEdge);
            // Returning kAfterBlank lets an indented code block begin right after the closing
            // fence.
            return kAfterBlank;
        }
        fill(styles, 0, size, Codeblock);
        return start.state;
    }
    if (region == kFrontMatter) {
        foldLevel = kFoldBase + 1;
        const QStringView text = s.first(end);
        // The front matter closes only on a line that is exactly "---" or "...".
        if (text == u"---" || text == u"...") {
            fill(styles, 0, size, FenceEdge);
            return kAfterBlank;
        }
        fill(styles, 0, size, Block);
        return start.state;
    }
    qsizetype from = 0;
    if (region == kHtmlComment) {
        const qsizetype close = find(s, 0, end, u"-->");
        if (close < 0) {
            fill(styles, 0, size, Comment);
            return start.state;
        }
        fill(styles, 0, close + 3, Comment);
        // After "-->" the rest of the line is inline text, which may open another comment.
        from = close + 3;
        if (styleInline(s, from, end, styles))
            return kHtmlComment;
        return kAfterParagraph;
    }

    // The front matter opens only on the text's first line, and only when that line is exactly
    // "---".
    if (start.atTextStart && s.first(end) == u"---") {
        fill(styles, 0, size, FenceEdge);
        foldLevel = kFoldBase | kFoldHeader;
        return kFrontMatter;
    }
    // A blank line keeps its default styles and sets kAfterBlank for the next line.
    if (indent == end)
        return kAfterBlank;
    char16_t fenceChar = 0;
    if (const qsizetype length = fenceAt(s, indent, end, &fenceChar); length > 0) {
        fill(styles, 0, size, FenceEdge);
        foldLevel = kFoldBase | kFoldHeader;
        // The fence length is capped at kFenceLengthMask so it fits its eight bits. A fence longer
        // than 255 is then closed by any fence of at least 255.
        return kFenced | (fenceChar == u'~' ? kTildeFence : 0) |
               (static_cast<LineState>(std::min<qsizetype>(length, kFenceLengthMask))
                << kFenceLengthShift);
    }
    const bool codeIndent = (s[0] == u'\t' || indent >= 4);
    // Indented code needs a blank line or code above it, so an indented continuation of a
    // paragraph stays paragraph text.
    if (codeIndent && (start.state & (kAfterBlank | kAfterCode))) {
        fill(styles, 0, size, Codeblock);
        return kAfterCode;
    }
    const char16_t c = s[indent].unicode();
    if (c == u'#') {
        const qsizetype hashes = runOf(s, indent, end, u'#');
        // A heading needs one to six hashes followed by a blank or the end of the line, so
        // "#######" and "#tag" fall through. Returning 0 clears kAfterParagraph, so a line of
        // dashes below a heading is not read as an underline.
        if (hashes <= 6 && (indent + hashes == end || isBlank(s[indent + hashes].unicode()))) {
            fill(styles, 0, end, Heading);
            return 0;
        }
    }
    // This test runs before the rule test, so "---" under paragraph text becomes a heading
    // underline rather than a rule.
    if ((start.state & kAfterParagraph) && (c == u'=' || c == u'-') &&
        onlyChars(s, indent, end, c, false)) {
        fill(styles, 0, end, Heading);
        return 0;
    }
    // The line must begin with three of the same mark in a row. After that, blanks and further
    // marks may follow.
    if ((c == u'-' || c == u'*' || c == u'_') && runOf(s, indent, end, c) >= 3 &&
        onlyChars(s, indent, end, c, true)) {
        fill(styles, 0, end, Symbols);
        return 0;
    }
    if (c == u'>') {
        fill(styles, 0, end, QuoteBg);
        // A quote returns kAfterParagraph, so an underline directly below it also counts as a
        // heading underline.
        return kAfterParagraph;
    }
    if (c == u'|') {
        fill(styles, 0, end, TableBg);
        return 0;
    }
    from = indent;
    const char16_t next = indent + 1 < end ? s[indent + 1].unicode() : u'\0';
    // A bullet needs a blank or the end of the line after it. An ordered marker needs digits, then
    // '.' or ')', then a blank or the end, so "1.5" stays text.
    if ((c == u'-' || c == u'*' || c == u'+') && (isBlank(next) || indent + 1 == end)) {
        from = indent + 1;
    } else if (isDigit(c)) {
        qsizetype j = indent;
        while (j < end && isDigit(s[j].unicode()))
            ++j;
        if (j < end && (s[j] == u'.' || s[j] == u')') &&
            (j + 1 == end || isBlank(s[j + 1].unicode())))
            from = j + 1;
    } else if (c == u':' && isBlank(next)) {
        fill(styles, indent, indent + 1, Definition);
        from = indent + 1;
    } else if (c == u'[') {
        // "[label]: url" is a reference definition and is styled whole. In "[^1]: text" only the
        // label and colon are styled Footnote, and the rest goes on to inline styling.
        const qsizetype bracket = find(s, indent + 1, end, u"]");
        if (bracket >= 0 && bracket + 1 < end && s[bracket + 1] == u':') {
            if (next == u'^') {
                fill(styles, indent, bracket + 2, Footnote);
                from = bracket + 2;
            } else {
                fill(styles, indent, end, Reference);
                return 0;
            }
        }
    }
    // Definition and footnote markers are already styled, so only bullet and number markers are
    // styled List.
    if (from > indent && c != u':' && c != u'[') {
        fill(styles, indent, from, List);
        // A task box right after the marker.
        qsizetype box = from;
        while (box < end && isBlank(s[box].unicode()))
            ++box;
        // A task box is "[ ]", "[x]" or "[X]" after the marker's blanks.
        if (box + 2 < end && s[box] == u'[' && s[box + 2] == u']' &&
            (s[box + 1] == u' ' || lower(s[box + 1].unicode()) == u'x')) {
            fill(styles, box, box + 3, List);
            from = box + 3;
        }
    }
    if (styleInline(s, from, end, styles))
        return kHtmlComment;
    return kAfterParagraph;
}

} // namespace mw::lexing
