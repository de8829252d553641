/*
 * Maps between Windows-1252 bytes and UTF-16 text one to one. Bytes 80..9F go through
 * kHighControls, and every other byte equals its code point. Encoding searches the same table
 * backwards, so decoding and then encoding gives back the original bytes.
 */
#include "core/text/Windows1252.h"

#include <array>

namespace mw::text {

namespace {

// Bytes 80..9F; all other bytes equal their Latin-1 code point.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString decodeWindows1252(QByteArrayView bytes) {
    // One unit per byte, so the output is sized up front and every slot is written.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* target = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // For example, byte 0x85 takes entry 5 of the table, and byte 0x41 stays 0x0041.
        const char16_t unit = (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80U]
                                                             : static_cast<char16_t>(byte);
        target[i] = QChar(unit);
    }
    return out;
}

std::optional<QByteArray> encodeWindows1252(QStringView text, qsizetype* failedAt) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        int byte = -1;
        // These units encode as the byte of the same value.
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            byte = unit;
        } else {
            // The C1 controls stand for themselves only where the code page leaves a byte
            // undefined, exactly as decoding maps them.
            for (std::size_t k = 0; k < kHighControls.size() && byte < 0; ++k)
                if (kHighControls[k] == unit)
                    byte = static_cast<int>(0x80 + k);
        }
        // For a character above U+FFFF the index is that of its high surrogate, since no table
        // entry is a surrogate.
        if (byte < 0) {
            if (failedAt)
                *failedAt = i;
            return std::nullopt;
        }
        out[i] = static_cast<char>(byte);
    }
    return out;
}

} // namespace mw::text
