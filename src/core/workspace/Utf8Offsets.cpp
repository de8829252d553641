/*
 * Converts between UTF-16 indexes and UTF-8 byte offsets by walking the text one character at a
 * time and adding up each character's UTF-8 length.
 */
#include "core/workspace/Utf8Offsets.h"

namespace mw::workspace {

namespace {

// UTF-8 bytes of the character starting at `at`, and how many UTF-16 units it takes.
std::pair<qsizetype, qsizetype> characterAt(QStringView text, qsizetype at) {
    const char16_t unit = text[at].unicode();
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() &&
        QChar::isLowSurrogate(text[at + 1].unicode()))
        return {4, 2};
    // Unpaired surrogates fall into the 3-byte case, like any unit from 0x800 up.
    return {unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3, 1};
}

} // namespace

qsizetype utf8OffsetOf(QStringView text, qsizetype index) {
    qsizetype offset = 0;
    // An index in the middle of a surrogate pair takes in the whole pair: index 1 in a text that
    // starts with a pair gives 4.
    for (qsizetype at = 0; at < std::min(index, text.size());) {
        const auto [bytes, units] = characterAt(text, at);
        offset += bytes;
        at += units;
    }
    return offset;
}

qsizetype indexOfUtf8Offset(QStringView text, qsizetype offset) {
    qsizetype bytesSoFar = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const auto [bytes, units] = characterAt(text, at);
        // Stops before a character the offset does not fully reach: in a text starting with a
        // 2-byte character, offset 1 gives index 0.
        if (bytesSoFar + bytes > offset)
            break;
        bytesSoFar += bytes;
        at += units;
    }
    return at;
}

} // namespace mw::workspace
