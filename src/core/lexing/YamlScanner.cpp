/*
 * Matches the YAML token shapes that are too long to check inline in scanYamlLine, and maps each
 * rule to its token-type number. Each matcher starts at a position `i` and stops at `end`, which
 * the scanner sets to the end of the line before its break. It returns the token's length, or 0
 * when no token fits. The numbers helpers return 0 unless the token ends at a word boundary, so a
 * number never stops partway through a word.
 */
#include "core/lexing/YamlScanner.h"

namespace mw::lexing {

// Handle, Directive, Alias, EnvVar and None all fall through to type 0, "Unknown".
int yamlTokenType(YamlRule rule) {
    switch (rule) {
    case YamlRule::Comment:
    case YamlRule::NewDoc:
        return 1;
    case YamlRule::IdValue:
        return 2;
    case YamlRule::Symbol:
        return 3;
    case YamlRule::StringDouble:
    case YamlRule::StringSingle:
        return 4;
    case YamlRule::NumberFloat:
    case YamlRule::NumberInt:
        return 5;
    case YamlRule::IdKey:
        return 6;
    case YamlRule::Timestamp:
        return 7;
    case YamlRule::FirstDash:
        return 8;
    case YamlRule::SymbolParen:
        return 9;
    case YamlRule::Char:
        return 10;
    case YamlRule::None:
    case YamlRule::Handle:
    case YamlRule::Directive:
    case YamlRule::Alias:
    case YamlRule::EnvVar:
        break;
    }
    return 0;
}

namespace yamlscan {

namespace {

// The index past a run of at least `min` digits from `i`, or -1.
qsizetype digits(const char16_t* s, qsizetype i, qsizetype end, qsizetype min, qsizetype max) {
    // The loop stops after `max` digits even when more follow, so a five-digit run still yields
    // four digits for a year.
    qsizetype j = i;
    while (j < end && j - i < max && isDigit(s[j]))
        ++j;
    return j - i >= min ? j : -1;
}

// A word boundary after a word character at `j - 1`.
bool boundaryAt(const char16_t* s, qsizetype j, qsizetype end) {
    return j >= end || !isWord(s[j]);
}

char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool isDigitOrUnderscore(char16_t c) {
    return isDigit(c) || c == u'_';
}

} // namespace

qsizetype timestampLength(const char16_t* s, qsizetype i, qsizetype end) {
    constexpr qsizetype kMany = 1 << 30;
    // The date is exactly four digits, a dash, two digits, a dash and two digits, ten characters
    // in all.
    qsizetype j = digits(s, i, end, 4, 4);
    if (j < 0 || j >= end || s[j] != u'-')
        return 0;
    if ((j = digits(s, j + 1, end, 2, 2)) < 0 || j >= end || s[j] != u'-')
        return 0;
    if ((j = digits(s, j + 1, end, 2, 2)) < 0)
        return 0;
    const qsizetype date = j;
    // The optional time: [ T] h:m:s.fraction, then an optional -hh:mm and an optional " Z".
    if (j >= end || (s[j] != u' ' && lower(s[j]) != u't'))
        return date - i;
    qsizetype k = j + 1;
    // Hours, minutes and seconds are each followed by their separator, ':' then ':' then '.', so a
    // time without a fraction is not taken.
    for (int part = 0; part < 3; ++part) {
        if ((k = digits(s, k, end, 1, kMany)) < 0)
            return date - i;
        const char16_t separator = part < 2 ? u':' : u'.';
        if (k >= end || s[k] != separator)
            return date - i;
        ++k;
    }
    if ((k = digits(s, k, end, 1, kMany)) < 0)
        return date - i;
    // A "-h:m" offset counts only when it is whole; otherwise `k` stays put and the dash is left
    // for the next token.
    if (k < end && s[k] == u'-') {
        qsizetype z = digits(s, k + 1, end, 1, kMany);
        if (z >= 0 && z < end && s[z] == u':' && (z = digits(s, z + 1, end, 1, kMany)) >= 0)
            k = z;
    }
    if (k + 1 < end && s[k] == u' ' && lower(s[k + 1]) == u'z')
        k += 2;
    return k - i;
}

qsizetype floatLength(const char16_t* s, qsizetype i, qsizetype end) {
    // This starts at `i + 1` because the caller has already checked that `s[i]` is a digit.
    qsizetype j = i + 1;
    while (j < end && isDigitOrUnderscore(s[j]))
        ++j;
    if (j >= end || s[j] != u'.')
        return 0;
    const qsizetype fraction = ++j;
    while (j < end && isDigitOrUnderscore(s[j]))
        ++j;
    if (j == fraction)
        return 0;
    if (j < end && lower(s[j]) == u'e') {
        qsizetype m = j + 1;
        if (m < end && (s[m] == u'+' || s[m] == u'-'))
            ++m;
        qsizetype q = m;
        while (q < end && isDigitOrUnderscore(s[q]))
            ++q;
        // An exponent counts only when it has digits and ends at a boundary. "1.5e3" gives 5, but
        // for "1.5e" the fallback below sees 'e' as a word character and gives 0.
        if (q > m && boundaryAt(s, q, end))
            return q - i;
    }
    return boundaryAt(s, j, end) ? j - i : 0;
}

qsizetype intLength(const char16_t* s, qsizetype i, qsizetype end) {
    if (s[i] == u'0' && i + 1 < end) {
        const char16_t base = lower(s[i + 1]);
        auto inBase = [base](char16_t c) {
            if (c == u'_')
                return true;
            if (base == u'b')
                return c == u'0' || c == u'1';
            if (base == u'o')
                return c >= u'0' && c <= u'7';
            return isDigit(c) || (lower(c) >= u'a' && lower(c) <= u'f');
        };
        // A prefix needs at least one digit after it. For "0b12" the '2' breaks the boundary, and
        // the decimal scan below also fails on 'b', giving 0.
        if (base == u'b' || base == u'o' || base == u'x') {
            qsizetype j = i + 2;
            while (j < end && inBase(s[j]))
                ++j;
            if (j > i + 2 && boundaryAt(s, j, end))
                return j - i;
        }
    }
    qsizetype j = i + 1;
    while (j < end && isDigitOrUnderscore(s[j]))
        ++j;
    return boundaryAt(s, j, end) ? j - i : 0;
}

qsizetype firstDashLength(const char16_t* s, qsizetype i, qsizetype end) {
    // The dash must be followed by a space or '{'. For "- trigger: x" the class loop stops at the
    // colon with j = 9, so the token is "- trigger", which is one of the match-block openers.
    if (i + 1 >= end || (s[i + 1] != u' ' && s[i + 1] != u'{'))
        return 0;
    auto inKeyClass = [](char16_t c) {
        return isAsciiLetter(c) || (c >= 0xC0 && c <= 0xFF) || c == u'/' || c == u'_' ||
               c == u' ' || c == u'{';
    };
    qsizetype j = i + 2;
    while (j < end && inKeyClass(s[j]))
        ++j;
    if (j == i + 2)
        return 0;
    while (j < end && isWord(s[j]))
        ++j;
    return j - i;
}

} // namespace yamlscan

} // namespace mw::lexing
