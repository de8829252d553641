/*
 * Checks a regex trigger against Espanso's Rust dialect in two passes, and lists its named groups.
 * checkEspansoRegex first runs scanDialect, a single left-to-right walk that tracks escapes,
 * bracket classes, group openers and braces, and returns any certain problem at once. Otherwise
 * the pattern is compiled by QRegularExpression (PCRE) for general syntax, after
 * withoutRustOnlyFlags removes Rust's u flag. Only when that compile succeeds is the scan's unsure
 * problem, if any, returned. regexGroupNames works on its own on the raw pattern.
 */
#include "core/analysis/EspansoRegex.h"

#include <QRegularExpression>
#include <QStringList>

namespace mw::analysis {

namespace {

// Characters Rust's regex 1.5 accepts after a backslash as themselves.
bool isRustMeta(QChar c) {
    return QStringView(u"\\.+*?()|[]{}^$#&-~").contains(c);
}

// Letters Rust's regex 1.5 knows after a backslash.
bool isRustEscapeLetter(QChar c) {
    return QStringView(u"afntrvxuUpPdDsSwWbBAz").contains(c);
}

// Wraps a message and a UTF-16 offset as a problem the engine refuses for sure.
RegexProblem certain(const QString& message, qsizetype offset) {
    return {true, message, offset};
}

// A counted repetition "{n}", "{n,}" or "{n,m}" starting at `at` (the brace).
bool isCountedRepetition(QStringView p, qsizetype at) {
    // Needs at least one digit after the brace, then an optional comma with optional digits, then
    // '}': "{3}", "{3,}" and "{2,5}" pass, while "{,5}" and "{3" fail.
    qsizetype i = at + 1;
    const qsizetype digitsStart = i;
    while (i < p.size() && p[i].isDigit())
        ++i;
    if (i == digitsStart)
        return false;
    if (i < p.size() && p[i] == u',') {
        ++i;
        while (i < p.size() && p[i].isDigit())
            ++i;
    }
    return i < p.size() && p[i] == u'}';
}

// Scans the pattern for what Rust's dialect refuses. Returns the first problem, preferring a
// certain one.
std::optional<RegexProblem> scanDialect(QStringView p) {
    // Keeps only the first unsure problem. A certain problem found later still wins because it
    // returns at once.
    std::optional<RegexProblem> unsure;
    // Counts open brackets so that class members are not read as group or quantifier syntax.
    int classDepth = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'\\') {
            if (i + 1 >= p.size())
                return certain(QStringLiteral("the pattern ends with a lone backslash"), i);
            const QChar e = p[i + 1];
            if (e.isDigit())
                return certain(QStringLiteral("back-references such as \\%1 are not supported by "
                                              "Espanso's regex engine")
                                   .arg(e),
                               i);
            if (e == u'Q')
                return certain(QStringLiteral("\\Q...\\E quoting is not supported by Espanso's "
                                              "regex engine; escape each character"),
                               i);
            // Only ASCII letters are checked against Rust's list, so an escape such as "\e" is
            // refused.
            if (e.isLetter() && e.unicode() < 128 && !isRustEscapeLetter(e))
                return certain(
                    QStringLiteral("\\%1 is not an escape Espanso's regex engine knows").arg(e), i);
            // Escaped punctuation outside Rust's meta set, such as "\/" or "\!", gives only an
            // unsure problem. Letters, digits, meta characters and an escaped space do not.
            if (!e.isLetterOrNumber() && !isRustMeta(e) && e != u' ' && !unsure)
                unsure = RegexProblem{false,
                                      QStringLiteral("\\%1: Espanso 2.2 and earlier refuse "
                                                     "escaped characters that need no escape; "
                                                     "write %1 alone")
                                          .arg(e),
                                      i};
            // Steps over the escaped character so that "\[" or "\{" is not taken as a class or a
            // repetition.
            ++i;
            // \x{...}, \u{...}, \p{...}: skip the braces' content.
            if ((e == u'x' || e == u'u' || e == u'p' || e == u'P' || e == u'U') &&
                i + 1 < p.size() && p[i + 1] == u'{') {
                const qsizetype close = p.indexOf(u'}', i + 1);
                if (close > 0)
                    i = close;
            }
            continue;
        }
        if (classDepth > 0) {
            if (c == u'[') {
                // A POSIX class such as "[:alpha:]" inside a class is skipped whole, so its
                // brackets do not change the depth.
                if (i + 1 < p.size() && p[i + 1] == u':') {
                    const qsizetype close = p.indexOf(QStringView(u":]"), i + 2);
                    if (close > 0) {
                        i = close + 1;
                        continue;
                    }
                }
                ++classDepth; // Rust nests classes: [a[bc]] is a union
            } else if (c == u']') {
                // Escapes are handled before this point, so "\]" never closes a class. Reaching
                // depth zero ends it.
                --classDepth;
            }
            continue;
        }
        if (c == u'[') {
            classDepth = 1;
            // A ']' right after '[' or '[^' is a literal member.
            if (i + 1 < p.size() && p[i + 1] == u'^')
                ++i;
            if (i + 1 < p.size() && p[i + 1] == u']')
                ++i;
            continue;
        }
        // A group opener "(?" is classified by what follows it. A plain "(" needs no check.
        if (c == u'(' && i + 1 < p.size() && p[i + 1] == u'?') {
            const QStringView rest = p.mid(i + 2);
            auto starts = [&rest](const char16_t* s) {
                return rest.startsWith(QStringView(s));
            };
            // Look-behind quotes two characters, so "(?<=x)" reports "(?<=" while "(?=x)" reports
            // "(?=".
            if (starts(u"=") || starts(u"!") || starts(u"<=") || starts(u"<!"))
                return certain(QStringLiteral("look-around such as (?%1 is not supported by "
                                              "Espanso's regex engine")
                                   .arg(rest.first(rest.startsWith(u'<') ? 2 : 1)),
                               i);
            if (starts(u"P<"))
                continue;
            // This runs after the look-behind test, so only a "(?<" not followed by '=' or '!'
            // reaches here.
            if (starts(u"<"))
                return certain(QStringLiteral("write named groups as (?P<name>...): Espanso's "
                                              "regex engine does not know (?<name>...)"),
                               i);
            if (starts(u">"))
                return certain(QStringLiteral("atomic groups (?>...) are not supported by "
                                              "Espanso's regex engine"),
                               i);
            if (starts(u"P=") || starts(u"P>") || starts(u"&") || starts(u"R") || starts(u"(") ||
                starts(u"|") || starts(u"'") || starts(u"#") ||
                (!rest.isEmpty() && (rest[0].isDigit() || rest[0] == u'+')))
                return certain(QStringLiteral("(?%1 is not supported by Espanso's regex engine")
                                   .arg(rest.first(std::min<qsizetype>(rest.size(), 2))),
                               i);
            // Flags: Rust knows i, m, s, U, u, x.
            qsizetype j = 0;
            // Reads flag letters up to ':' or ')'. So "(?:" and "(?i-s:" pass, while "(?n)" fails
            // with the offset of 'n'.
            while (j < rest.size() && rest[j] != u')' && rest[j] != u':') {
                if (!QStringView(u"imsUux-").contains(rest[j]))
                    return certain(QStringLiteral("the flag %1 is not known to Espanso's regex "
                                                  "engine (it knows i, m, s, U, u and x)")
                                       .arg(rest[j]),
                                   i + 2 + j);
                ++j;
            }
            continue;
        }
        if (c == u'{') {
            // Outside escapes and classes, every '{' must open a counted repetition: "a{2}"
            // passes, "a{b}" is refused.
            if (!isCountedRepetition(p, i))
                return certain(QStringLiteral("a literal { must be written \\{ for Espanso's "
                                              "regex engine"),
                               i);
            const qsizetype close = p.indexOf(u'}', i);
            // A '+' right after the closing brace, as in "a{2}+", makes the repetition possessive.
            if (close + 1 < p.size() && p[close + 1] == u'+')
                return certain(QStringLiteral("possessive quantifiers are not supported by "
                                              "Espanso's regex engine"),
                               close + 1);
            i = close;
            continue;
        }
        if ((c == u'*' || c == u'+' || c == u'?') && i + 1 < p.size() && p[i + 1] == u'+')
            return certain(QStringLiteral("possessive quantifiers such as %1+ are not supported "
                                          "by Espanso's regex engine")
                               .arg(c),
                           i + 1);
    }
    return unsure;
}

// PCRE does not know Rust's u flag; it changes nothing PCRE checks, so it is dropped there.
QString withoutRustOnlyFlags(const QString& pattern) {
    // Matches "(?" with flag letters containing at least one u, followed by ':' or ')'. Example:
    // "(?iu:" becomes "(?i:".
    static const QRegularExpression flagGroup(
        QStringLiteral("\\(\\?([imsUux-]*u[imsUux-]*)([:)])"));
    QString out = pattern;
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch m = flagGroup.match(out, from);
        if (!m.hasMatch())
            break;
        QString flags = m.captured(1);
        flags.remove(u'u');
        out.replace(m.capturedStart(1), m.capturedLength(1), flags);
        // Resumes past the shortened flags, so each flag group is rewritten once.
        from = m.capturedStart(1) + flags.size();
    }
    return out;
}

} // namespace

std::optional<RegexProblem> checkEspansoRegex(const QString& pattern) {
    // A certain dialect problem is reported ahead of PCRE's message. An unsure one waits until the
    // pattern compiles, so a compile error replaces it.
    if (auto dialect = scanDialect(pattern); dialect && dialect->certain)
        return dialect;
    const QRegularExpression compiled(withoutRustOnlyFlags(pattern));
    if (!compiled.isValid())
        return certain(QStringLiteral("the regex does not compile: %1").arg(compiled.errorString()),
                       compiled.patternErrorOffset());
    return scanDialect(pattern);
}

QStringList regexGroupNames(const QString& pattern) {
    // Matches both "(?P<name>" and "(?<name>". "(?<=" and "(?<!" never match, since a name starts
    // with a letter or underscore.
    static const QRegularExpression group(QStringLiteral("\\(\\?P?<([A-Za-z_][A-Za-z0-9_]*)>"));
    QStringList names;
    // Names come in pattern order, and a repeated name appears each time.
    for (auto it = group.globalMatch(pattern); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

} // namespace mw::analysis
