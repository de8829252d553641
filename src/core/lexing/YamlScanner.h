#pragma once

#include "core/lexing/LexerTypes.h"

#include <QChar>
#include <QStringView>

namespace mw::lexing {

// The token rules of the Espanso YAML lexer, in the order they are tried at each position.
enum class YamlRule : quint8 {
    None, // no rule matched: the character keeps the default style
    Comment,
    NewDoc,
    IdKey,
    Timestamp,
    NumberFloat,
    NumberInt,
    IdValue,
    StringDouble,
    StringSingle,
    Handle,
    Directive,
    Alias,
    FirstDash,
    EnvVar,
    Char,
    SymbolParen,
    Symbol,
};

// Token types 0 "Unknown", 1 "Comment", 2 "Id", 3 "Symbol", 4 "String", 5 "Number", 6 "^Id",
// 7 "Timestamp", 8 "^Symbol", 9 "Symbol ()", 10 "\Char".
int yamlTokenType(YamlRule rule);

// The YAML lexer's line state.
namespace yamlstate {
inline constexpr LineState kStringMask = 0x3;
inline constexpr LineState kInDoubleString = 0x1; // a double-quoted string runs on
inline constexpr LineState kInSingleString = 0x2; // a single-quoted string runs on
inline constexpr LineState kInMatchBlock = 0x4;   // a match block has been opened above
} // namespace yamlstate

namespace yamlscan {

inline bool isWord(char16_t c) {
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    return QChar(c).isLetterOrNumber();
}
inline bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
inline bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
inline bool isSpace(char16_t c) {
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return QChar(c).isSpace();
}
inline bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
// A character that may precede an opening quote.
inline bool opensString(char16_t c) {
    return isSpace(c) || c == u'[' || c == u'(' || c == u'{' || c == u',' || c == u';';
}

// The end of a quoted string's content starting at `i` (after its opening quote, or at the line
// start when the string began above): the index just past the closing quote, or -1 when the
// string runs past `end` (the end of the line, break included).
inline qsizetype doubleStringEnd(const char16_t* s, qsizetype i, qsizetype end) {
    while (i < end) {
        const char16_t c = s[i];
        if (c == u'"')
            return i + 1;
        i += c == u'\\' ? 2 : 1;
    }
    return -1;
}
// In a single-quoted string a doubled quote stands for one quote and does not close it.
inline qsizetype singleStringEnd(const char16_t* s, qsizetype i, qsizetype end) {
    while (i < end) {
        if (s[i] == u'\'') {
            if (i + 1 < end && s[i + 1] == u'\'') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

// Length of the rule 4 timestamp at `i`, or 0.
qsizetype timestampLength(const char16_t* s, qsizetype i, qsizetype end);
// Length of the rule 5 floating-point number at `i`, or 0 (the caller checks the blank
// before it).
qsizetype floatLength(const char16_t* s, qsizetype i, qsizetype end);
// Length of the rule 6 integer at `i`, or 0.
qsizetype intLength(const char16_t* s, qsizetype i, qsizetype end);
// Length of the rule 13 sequence dash with its first key at `i`, or 0.
qsizetype firstDashLength(const char16_t* s, qsizetype i, qsizetype end);

} // namespace yamlscan

// Scans one line of YAML (with its break) into tokens, calling `sink(start, length, rule)` for
// each token in order, start and length counted in the line. A string that runs on past the line
// is emitted up to the line's end, break included. Returns the string part of the next line's
// state (the match-block bit is left to the caller).
template <class Emit> LineState scanYamlLine(QStringView line, LineStart start, Emit&& sink) {
    using namespace yamlscan;
    const char16_t* s = line.utf16();
    const qsizetype size = line.size();
    qsizetype end = size; // end of the line's text, before its break
    while (end > 0 && (s[end - 1] == u'\n' || s[end - 1] == u'\r'))
        --end;
    qsizetype i = 0;
    const LineState carried = start.state & yamlstate::kStringMask;
    if (carried != 0) {
        const qsizetype close = carried == yamlstate::kInDoubleString ? doubleStringEnd(s, 0, size)
                                                                      : singleStringEnd(s, 0, size);
        if (close < 0) {
            if (size > 0)
                sink(0, size,
                     carried == yamlstate::kInDoubleString ? YamlRule::StringDouble
                                                           : YamlRule::StringSingle);
            return carried;
        }
        sink(0, close,
             carried == yamlstate::kInDoubleString ? YamlRule::StringDouble
                                                   : YamlRule::StringSingle);
        i = close;
    }
    // Whether only blanks stand between the line start and `i`.
    qsizetype firstText = 0;
    while (firstText < end && isBlank(s[firstText]))
        ++firstText;
    if (i > firstText)
        firstText = -1; // text (a string from above) came first
    auto onlyBlanksBefore = [&](qsizetype at) {
        return firstText >= 0 && at <= firstText;
    };

    while (i < end) {
        const char16_t c = s[i];
        // Blanks start no token: the commonest character of a match file skips every rule.
        if (c == u' ' || c == u'\t') {
            ++i;
            continue;
        }
        // The character before a token; the first line of a text has none.
        const char16_t prev = i > 0 ? s[i - 1] : (start.atTextStart ? u'\0' : u'\n');
        const bool afterSpace = (i > 0 || !start.atTextStart) && isSpace(prev);
        qsizetype n = 0;
        YamlRule rule = YamlRule::None;

        if (c == u'#' && (onlyBlanksBefore(i) || (i > 0 && isBlank(prev)))) {
            n = end - i, rule = YamlRule::Comment;
        } else if (i == 0 && c == u'-' && end >= 3 && s[1] == u'-' && s[2] == u'-') {
            n = end, rule = YamlRule::NewDoc;
        } else if (i == 0 && end == 3 && s[0] == u'.' && s[1] == u'.' && s[2] == u'.') {
            n = end, rule = YamlRule::NewDoc;
        } else if (isWord(c)) {
            // Rule 3: a key right after a dash at column 0, up to its colon on the same line
            // (a key never spans lines, and a restyle that starts at a line needs no lookahead
            // into the lines below).
            if (i > 0 && s[0] == u'-') {
                qsizetype k = 1;
                while (k < i && isBlank(s[k]))
                    ++k;
                if (k == i) {
                    qsizetype j = i + 1;
                    while (j < end && s[j] != u'-' && s[j] != u':' && !isBlank(s[j]))
                        ++j;
                    if (j < end && s[j] == u':')
                        n = j - i, rule = YamlRule::IdKey;
                }
            }
            if (rule == YamlRule::None && isDigit(c)) {
                if ((n = timestampLength(s, i, end)) > 0)
                    rule = YamlRule::Timestamp;
                else if (afterSpace && (n = floatLength(s, i, end)) > 0)
                    rule = YamlRule::NumberFloat;
                else if (afterSpace && (n = intLength(s, i, end)) > 0)
                    rule = YamlRule::NumberInt;
            }
            // Rule 7 claims every word character that the rules before it leave, so rule 11
            // (a word at column 0, "Directive") never gets one: top-level keys become
            // directives through the keyword rules instead.
            if (rule == YamlRule::None) {
                qsizetype j = i + 1;
                while (j < end && (isWord(s[j]) || s[j] == u'.' || s[j] == u':'))
                    ++j;
                n = j - i, rule = YamlRule::IdValue;
            }
        } else if (c == u'.' || c == u':') {
            qsizetype j = i + 1;
            while (j < end && (isWord(s[j]) || s[j] == u'.' || s[j] == u':'))
                ++j;
            n = j - i, rule = YamlRule::IdValue;
        } else if ((c == u'"' || c == u'\'') && (i > 0 || !start.atTextStart) &&
                   opensString(prev)) {
            const bool dq = c == u'"';
            const qsizetype close =
                dq ? doubleStringEnd(s, i + 1, size) : singleStringEnd(s, i + 1, size);
            rule = dq ? YamlRule::StringDouble : YamlRule::StringSingle;
            if (close < 0) {
                sink(i, size - i, rule);
                return dq ? yamlstate::kInDoubleString : yamlstate::kInSingleString;
            }
            n = close - i;
        } else if (c == u'!' && afterSpace) {
            qsizetype j = i + 1;
            while (j < end && s[j] != u' ')
                ++j;
            if (j - i >= 2)
                n = j - i, rule = YamlRule::Handle;
        } else if ((c == u'*' || c == u'&') && i + 1 < end && isWord(s[i + 1])) {
            qsizetype j = i + 2;
            while (j < end && isWord(s[j]))
                ++j;
            n = j - i, rule = YamlRule::Alias;
        } else if (c == u'-') {
            if (onlyBlanksBefore(i) && (n = firstDashLength(s, i, end)) > 0)
                rule = YamlRule::FirstDash;
        } else if (c == u'%' && i + 1 < end && (isAsciiLetter(s[i + 1]) || s[i + 1] == u'_')) {
            qsizetype j = i + 2;
            while (j < end && isWord(s[j]))
                ++j;
            if (j < end && s[j] == u'%')
                n = j + 1 - i, rule = YamlRule::EnvVar;
        } else if (c == u'\\') {
            if (i + 1 < end)
                n = 2, rule = YamlRule::Char;
        } else if (c == u'(' || c == u')') {
            n = 1, rule = YamlRule::SymbolParen;
        }
        if (rule == YamlRule::None) {
            switch (c) {
            case u'+':
            case u',':
            case u':':
            case u';':
            case u'*':
            case u'{':
            case u'}':
            case u'[':
            case u']':
            case u'<':
            case u'>':
            case u'=':
            case u'%':
            case u'!':
            case u'#':
            case u'|':
            case u'?':
            case u'&':
            case u'~':
            case u'^':
            case u'\'':
            case u'"':
                n = 1, rule = YamlRule::Symbol;
                break;
            default:
                break;
            }
        }
        if (rule == YamlRule::None) {
            ++i;
            continue;
        }
        sink(i, n, rule);
        i += n;
    }
    return 0;
}

} // namespace mw::lexing
