/*
 * Turns a text file's bytes into a QString and back for five encodings. decodeTextBytes picks the
 * encoding by trying byte order marks, strict UTF-8 and UTF-16 marks in a fixed order, and ends
 * with Windows-1252, which accepts every byte. encodeTextBytes is its inverse and writes the
 * matching mark where there is one. readTextFile and loadTextFile add file reading and line
 * splitting on top. saveTextFile writes UTF-8 only, atomically.
 */
#include "core/text/TextFile.h"

#include "core/text/AtomicFile.h"
#include "core/text/Utf8.h"
#include "core/text/Windows1252.h"

namespace mw::text {

namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);
constexpr QByteArrayView kUtf16LeBom("\xFF\xFE", 2);
constexpr QByteArrayView kUtf16BeBom("\xFE\xFF", 2);

constexpr char16_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes UTF-16 without a mark. The result is always well-formed: surrogates that do not form
// a pair, and a dangling last byte, become U+FFFD.
QString decodeUtf16(QByteArrayView bytes, bool bigEndian) {
    // Two bytes per code unit. For example, bytes 41 00 give 0x0041 little endian and 0x4100 big
    // endian.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype unitCount = bytes.size() / 2;
    auto unitAt = [&](qsizetype index) {
        const unsigned first = data[2 * index];
        const unsigned second = data[2 * index + 1];
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    QString out;
    // One unit per byte pair, plus room for the U+FFFD an odd last byte adds.
    out.reserve(unitCount + 1);
    for (qsizetype i = 0; i < unitCount; ++i) {
        const char16_t unit = unitAt(i);
        // A high surrogate is kept only with the low one right after it, and both are consumed in
        // one step.
        if (isHighSurrogate(unit) && i + 1 < unitCount && isLowSurrogate(unitAt(i + 1))) {
            out.append(QChar(unit));
            out.append(QChar(unitAt(i + 1)));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // A lone low surrogate, or a high one at the end or before a non-low unit, is
            // replaced.
            out.append(QChar(kReplacement));
        } else {
            out.append(QChar(unit));
        }
    }
    // The leftover byte of an odd-sized input cannot form a unit.
    if (bytes.size() % 2 != 0)
        out.append(QChar(kReplacement));
    return out;
}

// Every return path of decodeTextBytes goes through here, so `used` is set exactly once when it is
// given.
QString decodeWith(TextEncoding encoding, QString text, TextEncoding* used) {
    if (used)
        *used = encoding;
    return text;
}

} // namespace

QString decodeTextBytes(QByteArrayView bytes, TextEncoding* used) {
    // The mark is checked before anything else, so it never reaches the text.
    if (bytes.startsWith(kUtf8Bom)) {
        const QByteArrayView rest = bytes.sliced(kUtf8Bom.size());
        if (auto text = decodeUtf8Strict(rest))
            return decodeWith(TextEncoding::Utf8Bom, std::move(*text), used);
        return decodeWith(TextEncoding::Windows1252, decodeWindows1252(rest), used);
    }
    if (bytes.isEmpty())
        return decodeWith(TextEncoding::Utf8, QString(), used);
    // The bytes FF and FE never occur in valid UTF-8, so input with a UTF-16 mark always fails
    // here and falls through.
    if (auto text = decodeUtf8Strict(bytes))
        return decodeWith(TextEncoding::Utf8, std::move(*text), used);
    if (bytes.startsWith(kUtf16LeBom))
        return decodeWith(TextEncoding::Utf16LE, decodeUtf16(bytes.sliced(2), false), used);
    if (bytes.startsWith(kUtf16BeBom))
        return decodeWith(TextEncoding::Utf16BE, decodeUtf16(bytes.sliced(2), true), used);
    // Last, because it cannot fail.
    return decodeWith(TextEncoding::Windows1252, decodeWindows1252(bytes), used);
}

std::expected<QByteArray, QString> encodeTextBytes(const QString& text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return kUtf8Bom.toByteArray() + text.toUtf8();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool bigEndian = encoding == TextEncoding::Utf16BE;
        QByteArray out((bigEndian ? kUtf16BeBom : kUtf16LeBom).toByteArray());
        out.reserve(2 + 2 * text.size());
        // Works on code units, so a surrogate pair is written as its two units unchanged. For
        // example, U+20AC gives 20 AC big endian and AC 20 little endian.
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            out.append(bigEndian ? high : low);
            out.append(bigEndian ? low : high);
        }
        return out;
    }
    case TextEncoding::Windows1252: {
        qsizetype failedAt = 0;
        if (auto bytes = encodeWindows1252(text, &failedAt))
            return std::move(*bytes);
        // failedAt indexes a code unit; taking two units lets toUcs4 join a surrogate pair into
        // one code point. For example, U+0100 is reported as "U+0100", padded to four digits.
        const char32_t code = QStringView(text).mid(failedAt, 2).toUcs4().value(0);
        return std::unexpected(
            QStringLiteral("U+%1 cannot be written in Windows-1252")
                .arg(QString::number(static_cast<uint>(code), 16).toUpper(), 4, u'0'));
    }
    }
    // Reached only for a value that matches no case; it is written as plain UTF-8.
    return text.toUtf8();
}

std::expected<QString, QString> readTextFile(const QString& path, TextEncoding* used) {
    const auto bytes = readFileBytes(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    return decodeTextBytes(*bytes, used);
}

std::expected<LoadedText, QString> loadTextFile(const QString& path) {
    LoadedText loaded;
    const auto text = readTextFile(path, &loaded.encoding);
    if (!text)
        return std::unexpected(text.error());
    // lineBreak receives the kind of line break that splitLines reports.
    loaded.lines = splitLines(*text, &loaded.lineBreak);
    return loaded;
}

std::expected<void, QString> saveTextFile(const QString& path, const QString& text) {
    // The text is written as UTF-8 whatever encoding it was loaded with.
    return writeFileAtomic(path, text.toUtf8());
}

bool utf8FileBom(const QString& path) {
    // A file shorter than three bytes cannot equal the mark.
    const auto head = readFileHead(path, kUtf8Bom.size());
    return head && *head == kUtf8Bom;
}

} // namespace mw::text
