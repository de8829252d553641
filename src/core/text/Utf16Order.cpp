#include "core/text/Utf16Order.h"

#include <QChar>
#include <algorithm>
#include <cstring>

namespace mw::text {

namespace {

unsigned leadRank(unsigned char byte) {
    // EE and EF start U+E000 to U+FFFF; ranking them above F4 (a byte that never occurs in
    // UTF-8) puts those characters after the ones above U+FFFF.
    return byte == 0xEE || byte == 0xEF ? byte + 0x10u : byte;
}

// Reads the code point at `at`, moving past it. Input is well-formed UTF-8; a stray byte is
// taken as a code point of its own so that nothing reads past the end.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at++]);
    int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (more == 0 || at + static_cast<std::size_t>(more) > text.size())
        return byte;
    char32_t value = byte & (0x3Fu >> more);
    while (more-- > 0)
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    return value;
}

std::uint32_t utf16Rank(char32_t codePoint) {
    if (codePoint >= 0xE000 && codePoint <= 0xFFFF)
        return 0x110000u + (codePoint - 0xE000u);
    return codePoint;
}

std::uint32_t foldedRank(char32_t codePoint) {
    return utf16Rank(QChar::toCaseFolded(codePoint));
}

// The number of leading bytes `a` and `b` share, compared eight at a time.
std::size_t commonPrefixLength(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= common; i += 8) {
        std::uint64_t wa;
        std::uint64_t wb;
        std::memcpy(&wa, a.data() + i, 8);
        std::memcpy(&wb, b.data() + i, 8);
        if (wa != wb)
            break;
    }
    while (i < common && a[i] == b[i])
        ++i;
    return i;
}

} // namespace

int compareInUtf16Order(std::string_view a, std::string_view b) {
    const std::size_t i = commonPrefixLength(a, b);
    if (i < a.size() && i < b.size())
        return leadRank(static_cast<unsigned char>(a[i])) <
                       leadRank(static_cast<unsigned char>(b[i]))
                   ? -1
                   : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int compareFoldedInUtf16Order(std::string_view a, std::string_view b) {
    // Equal bytes fold alike: skip the common start, back to the start of its last character.
    std::size_t i = commonPrefixLength(a, b);
    if (i == a.size() && i == b.size())
        return 0;
    const std::string_view longer = i < a.size() ? a : b;
    while (i > 0 && (static_cast<unsigned char>(longer[i]) & 0xC0) == 0x80)
        --i;
    std::size_t k = i;
    while (i < a.size() && k < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[k]);
        if (ca == cb && ca < 0x80) {
            ++i;
            ++k;
            continue;
        }
        const std::uint32_t ra = foldedRank(nextCodePoint(a, i));
        const std::uint32_t rb = foldedRank(nextCodePoint(b, k));
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return k < b.size() ? -1 : 0;
}

std::size_t foldedUtf16Ranks(std::string_view text, std::uint32_t* ranks, std::size_t count) {
    std::size_t at = 0;
    std::size_t filled = 0;
    for (; filled < count && at < text.size(); ++filled)
        ranks[filled] = foldedRank(nextCodePoint(text, at));
    std::fill(ranks + filled, ranks + count, 0u);
    return filled;
}

} // namespace mw::text
