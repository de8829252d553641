#pragma once

#include <QChar>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace mw::lexing::scan {

inline bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
inline bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
inline bool isWord(char16_t c) {
    if (c < 0x80)
        return isAsciiLetter(c) || isDigit(c) || c == u'_';
    return QChar(c).isLetterOrNumber();
}
inline bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
inline char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// The end of a line's text, before its break.
inline qsizetype contentEnd(QStringView line) {
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == u'\n' || line[end - 1] == u'\r'))
        --end;
    return end;
}

inline void fill(quint8* styles, qsizetype from, qsizetype to, quint8 style) {
    if (to > from)
        std::memset(styles + from, style, static_cast<std::size_t>(to - from));
}

// Whether `text` equals one of `sortedWords` (lower-case, sorted), ignoring ASCII case.
inline bool inWordList(QStringView text, std::span<const std::u16string_view> sortedWords) {
    char16_t buffer[64];
    if (text.size() > 64 || text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        buffer[i] = lower(text[i].unicode());
    const std::u16string_view word(buffer, static_cast<std::size_t>(text.size()));
    return std::binary_search(sortedWords.begin(), sortedWords.end(), word);
}

// A fixed word list, matched ignoring ASCII case; the words are given in lower case.
class WordList {
public:
    WordList(std::initializer_list<std::u16string_view> words) : words_(words) {
        std::sort(words_.begin(), words_.end());
    }
    bool contains(QStringView text) const { return inWordList(text, words_); }

private:
    std::vector<std::u16string_view> words_;
};

// Whether `line` has `word` at `at`, ignoring ASCII case.
inline bool hasWordAt(QStringView line, qsizetype at, std::u16string_view word) {
    if (at + static_cast<qsizetype>(word.size()) > line.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (lower(line[at + static_cast<qsizetype>(k)].unicode()) != word[k])
            return false;
    return true;
}

} // namespace mw::lexing::scan
