/*
 * Styles one PowerShell line from the state carried over from the line above. The state packs the
 * open multi-line region, if any (block comment, here-string or unclosed quoted string), together
 * with the brace depth. A region left open above is finished first through regionEnd. The loop
 * then reads token after token and stops once a token opens a region that runs past the line. Word
 * lists classify keywords, common commands, automatic variables and dash operators. The brace
 * depth at the line's start and end gives the fold level.
 */
#include "core/lexing/PowerShellLexer.h"

#include "core/lexing/ScanHelpers.h"

namespace mw::lexing {

namespace {

using namespace scan;
using namespace psstyle;
using namespace psstate;

const WordList kKeywords = {
    u"begin",   u"break",    u"catch",        u"class",   u"continue", u"data",
    u"define",  u"do",       u"dynamicparam", u"else",    u"elseif",   u"end",
    u"enum",    u"exit",     u"filter",       u"finally", u"for",      u"foreach",
    u"from",    u"function", u"hidden",       u"if",      u"in",       u"param",
    u"process", u"return",   u"static",       u"switch",  u"throw",    u"trap",
    u"try",     u"until",    u"using",        u"var",     u"while",    u"workflow"};

const WordList kCommands = {
    u"add-content",       u"clear-host",    u"compare-object",    u"convertfrom-json",
    u"convertto-json",    u"copy-item",     u"export-csv",        u"foreach-object",
    u"format-list",       u"format-table",  u"get-childitem",     u"get-command",
    u"get-content",       u"get-date",      u"get-help",          u"get-item",
    u"get-location",      u"get-member",    u"get-process",       u"get-service",
    u"import-csv",        u"import-module", u"invoke-expression", u"invoke-restmethod",
    u"invoke-webrequest", u"join-path",     u"measure-object",    u"move-item",
    u"new-item",          u"new-object",    u"out-file",          u"out-null",
    u"read-host",         u"remove-item",   u"rename-item",       u"resolve-path",
    u"select-object",     u"select-string", u"set-content",       u"set-item",
    u"set-location",      u"sort-object",   u"split-path",        u"start-process",
    u"start-sleep",       u"stop-process",  u"test-path",         u"where-object",
    u"write-error",       u"write-host",    u"write-output",      u"write-verbose",
    u"write-warning"};

const WordList kStandardVariables = {u"$_",
                                     u"$args",
                                     u"$error",
                                     u"$false",
                                     u"$home",
                                     u"$host",
                                     u"$input",
                                     u"$lastexitcode",
                                     u"$matches",
                                     u"$myinvocation",
                                     u"$null",
                                     u"$psboundparameters",
                                     u"$pscmdlet",
                                     u"$pscommandpath",
                                     u"$psitem",
                                     u"$psscriptroot",
                                     u"$psversiontable",
                                     u"$pwd",
                                     u"$this",
                                     u"$true"};

const WordList kOperators = {
    u"and",      u"as", u"band",    u"bnot", u"bor", u"bxor",        u"contains", u"eq",
    u"f",        u"ge", u"gt",      u"in",   u"is",  u"isnot",       u"join",     u"le",
    u"like",     u"lt", u"match",   u"ne",   u"not", u"notcontains", u"notin",    u"notlike",
    u"notmatch", u"or", u"replace", u"shl",  u"shr", u"split",       u"xor"};

// Whether `word` (after its dash) is a word operator, also with the c or i case prefix.
bool isWordOperator(QStringView word) {
    // For "ceq", the word itself is not listed, but it starts with the case prefix c and "eq" is
    // listed, so it is an operator. The size check keeps "if" from being read as the prefix i plus
    // the operator f.
    if (kOperators.contains(word))
        return true;
    const char16_t first = lower(word.isEmpty() ? u'\0' : word[0].unicode());
    return (first == u'c' || first == u'i') && word.size() > 2 && kOperators.contains(word.mid(1));
}

bool isIdChar(char16_t c) {
    // Dashes count as identifier characters, so verb-noun names such as Get-Item read as one word.
    return isWord(c) || c == u'-';
}

// Where a region that began above ends on this line (the index past its closing mark), or -1.
qsizetype regionEnd(QStringView s, qsizetype end, LineState region) {
    // The result is an index into `s`, so callers that pass a sub-view add its offset. With no
    // open region, the region ends at 0.
    switch (region) {
    case kBlockComment:
        // A block comment ends just past the first "#>".
        for (qsizetype i = 0; i + 1 < end; ++i)
            if (s[i] == u'#' && s[i + 1] == u'>')
                return i + 2;
        return -1;
    case kHereDouble:
    case kHereSingle: {
        // The closing mark stands at the very start of a line.
        const char16_t quote = region == kHereDouble ? u'"' : u'\'';
        // A here-string's closing mark must stand at the very start of the line.
        return end >= 2 && s[0] == quote && s[1] == u'@' ? 2 : -1;
    }
    case kDouble:
    case kSingle: {
        const char16_t quote = region == kDouble ? u'"' : u'\'';
        for (qsizetype i = 0; i < end; ++i) {
            // In double quotes a backtick escapes the next unit. In both kinds of string a doubled
            // quote is a literal quote, so 'it''s' closes only at its last quote.
            if (region == kDouble && s[i] == u'`') {
                ++i;
                continue;
            }
            if (s[i] == quote) {
                if (i + 1 < end && s[i + 1] == quote) {
                    ++i;
                    continue;
                }
                return i + 1;
            }
        }
        return -1;
    }
    default:
        return 0;
    }
}

quint8 regionStyle(LineState region) {
    switch (region) {
    case kBlockComment:
        return Comment;
    case kHereDouble:
    case kHereSingle:
        return StringHere;
    default:
        return String;
    }
}

// The length of the number starting at `i`. For example, "10mb" gives 4 and "1.5e3" gives 5. A
// fraction needs a digit after the dot, so "1..5" gives 1 and leaves the dots. An exponent is
// taken only when digits follow it.
qsizetype numberLength(QStringView s, qsizetype i, qsizetype end) {
    qsizetype j = i;
    if (s[i] == u'0' && i + 1 < end && lower(s[i + 1].unicode()) == u'x') {
        j = i + 2;
        while (j < end && (isDigit(s[j].unicode()) ||
                           (lower(s[j].unicode()) >= u'a' && lower(s[j].unicode()) <= u'f')))
            ++j;
    } else {
        while (j < end && isDigit(s[j].unicode()))
            ++j;
        if (j + 1 < end && s[j] == u'.' && isDigit(s[j + 1].unicode())) {
            j += 1;
            while (j < end && isDigit(s[j].unicode()))
                ++j;
        }
        if (j < end && lower(s[j].unicode()) == u'e') {
            qsizetype k = j + 1;
            if (k < end && (s[k] == u'+' || s[k] == u'-'))
                ++k;
            if (k < end && isDigit(s[k].unicode())) {
                j = k;
                while (j < end && isDigit(s[j].unicode()))
                    ++j;
            }
        }
    }
    // Size and type suffixes: kb mb gb tb pb, l, d.
    if (j + 1 < end && (lower(s[j + 1].unicode()) == u'b') &&
        QStringView(u"kmgtp").contains(QChar(lower(s[j].unicode()))))
        j += 2;
    else if (j < end && (lower(s[j].unicode()) == u'l' || lower(s[j].unicode()) == u'd'))
        ++j;
    // A word character right after the number makes the result 0, so "7zip" is not styled as a
    // number.
    return j < end && isWord(s[j].unicode()) ? 0 : j - i;
}

} // namespace

LineState PowerShellLexer::styleLine(QStringView line, LineStart start, quint8* styles,
                                     int& foldLevel) const {
    const qsizetype end = contentEnd(line);
    fill(styles, 0, line.size(), Default);
    LineState region = start.state & kRegionMask;
    LineState depth = (start.state >> kDepthShift) & kMaxDepth;
    const LineState startDepth = depth;
    qsizetype i = 0;
    if (region != 0) {
        const qsizetype close = regionEnd(line, end, region);
        // When the region does not close, the whole line takes its style, the state passes on
        // unchanged and the fold level stays at the carried depth without a header.
        if (close < 0) {
            fill(styles, 0, line.size(), regionStyle(region));
            foldLevel = kFoldBase + static_cast<int>(depth);
            return start.state;
        }
        fill(styles, 0, close, regionStyle(region));
        i = close;
        region = 0;
    }
    // `firstText` is the first non-blank character after any finished region. A #requires counts
    // as Preprocessor only when it starts there.
    qsizetype firstText = i;
    while (firstText < end && isBlank(line[firstText].unicode()))
        ++firstText;
    // The loop ends as soon as a token opens a region, because that token has already been styled
    // to the end of the line.
    while (i < end && region == 0) {
        const char16_t c = line[i].unicode();
        const char16_t next = i + 1 < end ? line[i + 1].unicode() : u'\0';
        qsizetype n = 1;
        quint8 style = Default;
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (c == u'#') {
            // A '#' comment runs to `end`, which leaves the line break Default.
            n = end - i;
            style = i == firstText && hasWordAt(line, i, u"#requires") ? Preprocessor : Comment;
        } else if (c == u'<' && next == u'#') {
            // The search runs on the sub-view after "<#", so its result is offset by 2. For
            // "<#x#>", close is 3 and n is 5.
            const qsizetype close = regionEnd(line.mid(i + 2), end - i - 2, kBlockComment);
            n = close < 0 ? line.size() - i : close + 2;
            style = Comment;
            if (close < 0)
                region = kBlockComment;
        } else if (c == u'@' && (next == u'"' || next == u'\'') && i + 2 == end) {
            n = line.size() - i;
            style = StringHere;
            region = next == u'"' ? kHereDouble : kHereSingle;
        } else if (c == u'"' || c == u'\'') {
            const LineState kind = c == u'"' ? kDouble : kSingle;
            const qsizetype close = regionEnd(line.mid(i + 1), end - i - 1, kind);
            n = close < 0 ? line.size() - i : close + 1;
            style = String;
            if (close < 0)
                region = kind;
        } else if (c == u'$') {
            qsizetype j = i + 1;
            // Three variable forms are handled: ${...} up to '}' or the line end; the specials $_,
            // $$, $? and $^ (with $_ taking any following word characters); and plain names, where
            // ':' is allowed, as in $env:Path.
            if (next == u'{') {
                while (j < end && line[j] != u'}')
                    ++j;
                j = j < end ? j + 1 : end;
            } else if (next == u'_' || next == u'$' || next == u'?' || next == u'^') {
                j = i + 2;
                while (next == u'_' && j < end && isWord(line[j].unicode()))
                    ++j;
            } else {
                while (j < end && (isWord(line[j].unicode()) || line[j] == u':'))
                    ++j;
            }
            n = j - i;
            // A lone '$' is a symbol. The standard-variable list is matched against the whole
            // slice, including its '$'.
            style = n == 1                                        ? Symbol
                    : kStandardVariables.contains(line.mid(i, n)) ? VariableStd
                                                                  : Variable;
        } else if (c == u'[' && isAsciiLetter(next)) {
            qsizetype j = i + 1;
            while (j < end && (isWord(line[j].unicode()) || line[j] == u'.' || line[j] == u','))
                ++j;
            // An optional "[]" array suffix is allowed. Without a closing ']' only the '[' is
            // taken, styled as a symbol.
            if (j + 1 < end && line[j] == u'[' && line[j + 1] == u']')
                j += 2;
            if (j < end && line[j] == u']') {
                n = j + 1 - i;
                style = IdType;
            } else {
                style = Symbol;
            }
        } else if (c == u'-' && isAsciiLetter(next)) {
            qsizetype j = i + 1;
            while (j < end && isWord(line[j].unicode()))
                ++j;
            n = j - i;
            // A dash followed by a word is an operator when isWordOperator accepts it, and is
            // otherwise styled Id.
            style = isWordOperator(line.mid(i + 1, n - 1)) ? Operator : Id;
        } else if (isDigit(c) && (n = numberLength(line, i, end)) > 0) {
            style = Number;
        } else if (isWord(c)) {
            qsizetype j = i + 1;
            while (j < end && isIdChar(line[j].unicode()))
                ++j;
            n = j - i;
            const QStringView word = line.mid(i, n);
            // Keywords come first. Any word containing a dash is styled as a command, even when
            // kCommands does not list it.
            style = kKeywords.contains(word)                          ? IdKeyword
                    : kCommands.contains(word) || word.contains(u'-') ? Cmd
                                                                      : Id;
        } else if (QStringView(u"=+-*/%!|&<>,.;:(){}[]").contains(QChar(c))) {
            style = Symbol;
            n = 1;
            // The depth stays between 0 and kMaxDepth, so a stray '}' or very deep nesting cannot
            // push it out of its bits.
            if (c == u'{' && depth < kMaxDepth)
                ++depth;
            else if (c == u'}' && depth > 0)
                --depth;
        } else {
            n = 1;
        }
        // Every step advances by at least one unit, so the loop always makes progress.
        n = std::max<qsizetype>(n, 1);
        fill(styles, i, i + n, style);
        i += n;
    }
    // Take "if ($x) {" starting at depth 0: it ends at depth 1 and gets kFoldBase | kFoldHeader.
    // The lines inside get kFoldBase + 1, and the line with the closing '}' also starts at 1, so
    // it gets kFoldBase + 1 without a header.
    foldLevel = (kFoldBase + static_cast<int>(startDepth)) | (depth > startDepth ? kFoldHeader : 0);
    return region | (depth << kDepthShift);
}

} // namespace mw::lexing
