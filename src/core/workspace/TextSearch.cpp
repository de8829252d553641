/*
 * Finds text in UTF-16 strings, optionally ignoring case and requiring whole words, and builds one
 * replacement for every occurrence in a range. findText takes candidates from QStringView's
 * indexOf or lastIndexOf and steps one unit past any candidate that fails the word test.
 * forEachMatch chains forward searches from each match's end. replaceAll joins the untouched gaps
 * and the replacement into one text that covers only the first through the last match.
 */
#include "core/workspace/TextSearch.h"

#include <QChar>
#include <algorithm>

namespace mw::workspace {

namespace {

char32_t codePointBefore(QStringView text, qsizetype at) {
    const QChar last = text[at - 1];
    // A lone low surrogate, or one at index 0, is returned as its own unit value.
    if (last.isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], last);
    return last.unicode();
}

char32_t codePointAt(QStringView text, qsizetype at) {
    const QChar first = text[at];
    if (first.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[at + 1]);
    return first.unicode();
}

bool isWholeWord(QStringView text, FoundSpan span) {
    // Code points are read, not single units, so a letter outside the Basic Multilingual Plane
    // counts as a word character on either side.
    const bool startsWord = span.start == 0 ||
                            !isWordCharacter(codePointBefore(text, span.start)) ||
                            !isWordCharacter(codePointAt(text, span.start));
    const bool endsWord = span.end == text.size() ||
                          !isWordCharacter(codePointAt(text, span.end)) ||
                          !isWordCharacter(codePointBefore(text, span.end));
    return startsWord && endsWord;
}

Qt::CaseSensitivity sensitivity(MatchRules rules) {
    return rules.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

bool isWordCharacter(char32_t c) {
    return QChar::isLetterOrNumber(c) || c == U'_' || c == U'$' || c == U'#';
}

std::optional<FoundSpan> findText(QStringView text, QStringView needle, qsizetype from,
                                  bool backward, MatchRules rules) {
    const qsizetype size = needle.size();
    // An empty needle finds nothing, which also keeps replaceAll from looping on zero-length
    // matches.
    if (size == 0 || size > text.size())
        return std::nullopt;
    const Qt::CaseSensitivity cs = sensitivity(rules);
    const qsizetype step = backward ? -1 : 1;
    // Backward search clamps from so the needle fits: with text size 10, needle size 3 and from 9,
    // the search starts at 7. A negative backward start skips the loop and finds nothing.
    qsizetype at = backward ? std::min(from, text.size() - size) : std::max<qsizetype>(from, 0);
    // Each occurrence in turn until one stands as a whole word (when that is asked).
    while (at >= 0 && at + size <= text.size()) {
        at = backward ? text.lastIndexOf(needle, at, cs) : text.indexOf(needle, at, cs);
        if (at < 0)
            return std::nullopt;
        const FoundSpan span{at, at + size};
        if (!rules.wholeWord || isWholeWord(text, span))
            return span;
        // Moving on by one unit means a candidate overlapping the rejected one is still tried.
        at += step;
    }
    return std::nullopt;
}

namespace {

// Calls `found` for each occurrence inside [from, to), left to right, none overlapping.
template <typename Found>
void forEachMatch(QStringView text, QStringView needle, MatchRules rules, qsizetype from,
                  qsizetype to, Found&& found) {
    // to < 0 stands for the end of the text.
    const qsizetype end = to < 0 ? text.size() : std::min(to, text.size());
    for (qsizetype at = std::max<qsizetype>(from, 0);;) {
        const auto span = findText(text, needle, at, false, rules);
        // The first match that crosses end stops the walk, so every match lies wholly inside
        // [from, to).
        if (!span || span->end > end)
            return;
        found(*span);
        // Resuming at the match's end keeps matches from overlapping: "aa" in "aaaa" gives [0,2)
        // and [2,4).
        at = span->end;
    }
}

} // namespace

ReplacedText replaceAll(QStringView text, QStringView needle, QStringView with, MatchRules rules,
                        qsizetype from, qsizetype to) {
    ReplacedText result;
    qsizetype copied = 0; // the end of the original text taken over so far
    forEachMatch(text, needle, rules, from, to, [&](FoundSpan span) {
        // The first match fixes start, so text before it is left out of the change.
        if (result.count == 0)
            result.start = copied = span.start;
        // Appends the untouched gap since the last match, then the replacement. For example, "a"
        // replaced by "b" in "xaya" gives start 1, end 4 and text "byb".
        result.text.append(text.sliced(copied, span.start - copied));
        result.text.append(with);
        copied = result.end = span.end;
        ++result.count;
    });
    return result;
}

} // namespace mw::workspace
