/*
 * Connects lexers, which style UTF-16 code units, with callers that need one style per UTF-8 byte.
 * Decoding records how many bytes each unit came from. A surrogate pair's high unit carries 4 and
 * its low unit 0, and each invalid byte becomes one U+FFFD unit carrying 1, so the counts always
 * sum to the byte count. styleUtf8 and styleUtf8Into decode the bytes, run the lexer, then copy
 * each unit's style over its bytes.
 */
#include "core/lexing/Utf8Styling.h"

#include <cstdint>
#include <cstring>

namespace mw::lexing {

namespace {

// Bytes of a code unit in UTF-8; a high surrogate stands for its whole pair.
int unitBytes(QStringView text, qsizetype i) {
    // Example: U+00E9 gives 2 and U+20AC gives 3; an unpaired surrogate also counts 3.
    const char16_t c = text[i].unicode();
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text[i + 1].unicode()))
        return 4;
    if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()))
        return 0;
    return 3;
}

} // namespace

Utf8Text decodeUtf8ForStyling(QByteArrayView utf8) {
    Utf8Text out;
    decodeUtf8ForStyling(utf8, out);
    return out;
}

void decodeUtf8ForStyling(QByteArrayView utf8, Utf8Text& out) {
    const qsizetype n = utf8.size();
    out.text.resize(n); // never more code units than bytes
    out.bytesPerUnit.resize(n);
    char16_t* text = reinterpret_cast<char16_t*>(out.text.data());
    char* counts = out.bytesPerUnit.data();
    qsizetype units = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    qsizetype i = 0;
    while (i < n) {
        // Most of a match file is ASCII: copy such runs in a tight loop.
        if (b[i] < 0x80) {
            qsizetype j = i;
            while (j < n && b[j] < 0x80)
                ++j;
            for (qsizetype k = i; k < j; ++k)
                text[units + k - i] = b[k];
            std::memset(counts + units, 1, static_cast<std::size_t>(j - i));
            units += j - i;
            i = j;
            continue;
        }
        const unsigned char c = b[i];
        // A continuation byte (0x80 to 0xBF) in lead position gets length 0 and is rejected. Leads
        // above 0xF4 fail the next check, and a sequence cut off by the end of the input fails the
        // bounds test.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        char32_t code = length == 4 ? c & 0x07u : length == 3 ? c & 0x0Fu : c & 0x1Fu;
        bool valid = length > 0 && c <= 0xF4 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (b[i + k] & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMinimum is indexed by length, so C0 80, which decodes to 0 with length 2, is rejected
        // as overlong.
        if (valid &&
            (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        // Only the lead byte is consumed, so the bytes after it are judged afresh: E2 82 41 yields
        // U+FFFD, U+FFFD, 'A', one unit per byte.
        if (!valid) {
            text[units] = QChar::ReplacementCharacter;
            counts[units++] = 1;
            ++i;
            continue;
        }
        // U+1F600 becomes a surrogate pair whose counts, 4 and 0, still sum to its four bytes.
        if (code >= 0x10000) {
            text[units] = QChar::highSurrogate(code);
            counts[units++] = 4;
            text[units] = QChar::lowSurrogate(code);
            counts[units++] = 0;
        } else {
            text[units] = static_cast<char16_t>(code);
            counts[units++] = static_cast<char>(length);
        }
        i += length;
    }
    out.byteCount = n;
    out.text.truncate(units);
    out.bytesPerUnit.truncate(units);
}

// Counts bytes by re-encoding the text, so U+FFFD always counts three. Where decoding replaced an
// invalid byte, only the Utf8Text overload keeps one style per original byte.
QByteArray toUtf8Styles(QStringView text, QByteArrayView unitStyles) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int count = text[i].unicode() < 0x80 ? 1 : unitBytes(text, i);
        for (int k = 0; k < count; ++k)
            bytes.append(unitStyles[i]);
    }
    return bytes;
}

namespace {

void spreadStyles(const Utf8Text& decoded, QByteArrayView unitStyles, QByteArray& bytes) {
    const qsizetype units = decoded.bytesPerUnit.size();
    bytes.resize(decoded.byteCount);
    char* out = bytes.data();
    const char* counts = decoded.bytesPerUnit.constData();
    const char* styles = unitStyles.data();
    constexpr std::uint64_t kAllOnes = 0x0101010101010101ULL;
    for (qsizetype i = 0; i < units; ++i) {
        // Eight one-byte units at once: most of a match file is ASCII.
        std::uint64_t eight = 0;
        // Read as one 64-bit word, eight counts equal kAllOnes exactly when each of them is 1,
        // whatever the byte order.
        while (i + 8 <= units && (std::memcpy(&eight, counts + i, 8), eight == kAllOnes)) {
            std::memcpy(out, styles + i, 8);
            out += 8;
            i += 8;
        }
        if (i >= units)
            break;
        if (counts[i] == 1) {
            *out++ = styles[i];
            continue;
        }
        // A high surrogate writes its style four times and its low unit writes nothing, so a
        // pair's bytes take the high unit's style.
        for (int k = 0; k < counts[i]; ++k)
            *out++ = styles[i];
    }
}

} // namespace

QByteArray toUtf8Styles(const Utf8Text& decoded, QByteArrayView unitStyles) {
    QByteArray bytes;
    spreadStyles(decoded, unitStyles, bytes);
    return bytes;
}

Utf8Styling styleUtf8(const Lexer& lexer, QByteArrayView utf8, LineStart start, bool endsText) {
    const Utf8Text decoded = decodeUtf8ForStyling(utf8);
    Styling styling = styleText(lexer, decoded.text, start, endsText);
    // One code unit per byte (ASCII): the styles already are byte styles.
    if (decoded.text.size() == decoded.byteCount)
        return {std::move(styling.styles), std::move(styling.lines)};
    return {toUtf8Styles(decoded, styling.styles), std::move(styling.lines)};
}

void styleUtf8Into(const Lexer& lexer, QByteArrayView utf8, LineStart start, bool endsText,
                   Utf8StylingScratch& scratch) {
    decodeUtf8ForStyling(utf8, scratch.decoded_);
    styleTextInto(lexer, scratch.decoded_.text, start, endsText, scratch.unitStyling_);
    // One code unit per byte (ASCII): the unit styles already are byte styles.
    scratch.spread_ = scratch.decoded_.text.size() != scratch.decoded_.byteCount;
    if (scratch.spread_)
        spreadStyles(scratch.decoded_, scratch.unitStyling_.styles, scratch.byteStyles_);
}

// Sums the bytes of the first `units` code units, so "aé" with `units` 2 gives 3. Stopping just
// after a high surrogate already counts its whole pair.
qsizetype utf8Offset(QStringView text, qsizetype units) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < units; ++i)
        bytes += unitBytes(text, i);
    return bytes;
}

} // namespace mw::lexing
