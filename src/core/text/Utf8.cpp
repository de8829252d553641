/*
 * Has two UTF-8 decoders. decodeUtf8Strict checks every sequence by hand and returns nothing at
 * the first malformed one, so a caller can still try another encoding. utf8Text uses Qt's lenient
 * decoder but keeps a leading U+FEFF.
 */
#include "core/text/Utf8.h"

#include <QStringDecoder>

namespace mw::text {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

std::optional<QString> decodeUtf8Strict(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    QString out;
    // Each byte yields at most one UTF-16 unit, since a 4-byte sequence gives 2 units, so the size
    // is an upper bound.
    out.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80U) {
            out.append(QChar(static_cast<char16_t>(lead)));
            ++i;
            continue;
        }
        // The lead byte fixes the length and the smallest value a sequence of that length may
        // carry; anything below it is an overlong form. C0, C1 and F5..FF never start one.
        qsizetype length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2U && lead <= 0xDFU) {
            length = 2;
            value = lead & 0x1FU;
            minimum = 0x80;
        } else if (lead >= 0xE0U && lead <= 0xEFU) {
            length = 3;
            value = lead & 0x0FU;
            minimum = 0x800;
        } else if (lead >= 0xF0U && lead <= 0xF4U) {
            length = 4;
            value = lead & 0x07U;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the input.
        if (size - i < length)
            return std::nullopt;
        for (qsizetype k = 1; k < length; ++k) {
            const unsigned char next = data[i + k];
            if (!isContinuation(next))
                return std::nullopt;
            value = (value << 6) | (next & 0x3FU);
        }
        // For example, E0 80 80 decodes to 0 and fails the 0x800 minimum; ED A0 80 decodes to
        // 0xD800 and is rejected as a surrogate.
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        // For example, F0 9F 98 80 gives 0x1F600, which is stored as D83D DE00.
        if (QChar::requiresSurrogates(value)) {
            out.append(QChar(QChar::highSurrogate(value)));
            out.append(QChar(QChar::lowSurrogate(value)));
        } else {
            out.append(QChar(static_cast<char16_t>(value)));
        }
        i += length;
    }
    return out;
}

QString utf8Text(QByteArrayView bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    // ConvertInitialBom makes the decoder return the mark as U+FEFF instead of skipping it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace mw::text
