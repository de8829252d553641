/*
 * Maps file-name bytes to text and back. fileNameFromBytes uses a strict UTF-8 decode when it
 * succeeds; otherwise it walks the bytes, decoding each valid sequence and turning each other byte
 * into one unit of U+DC80..U+DCFF. fileNameBytes writes those units back as their low byte and the
 * rest as UTF-8, and displayFileName shows them as "\xHH".
 */
#include "core/text/FileNames.h"

#include "core/text/Utf8.h"

namespace mw::text {

namespace {

// This is OR-ed with a byte that starts no valid sequence. Such a byte is always 0x80 or more,
// since a byte below 0x80 is a sequence of length 1, so the result lies in 0xDC80..0xDCFF.
constexpr char16_t kEscapeBase = 0xDC00;

bool isEscapedByte(char16_t unit) {
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none.
qsizetype validSequenceLength(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) {
        return static_cast<unsigned char>(bytes[at + i]);
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t minimum = 0;
    char32_t code = 0;
    // Leads 0xC0 and 0xC1 only start overlong forms, and 0xF5 and above only code points past
    // 10FFFF, so they count as no sequence.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, minimum = 0x80, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, minimum = 0x800, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, minimum = 0x10000, code = lead & 0x07;
    else
        return 0;
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below 0x800), surrogates and values past 10FFFF.
    // The lead byte is then escaped alone, and the bytes after it are examined again one by one.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes) {
    if (auto text = decodeUtf8Strict(bytes))
        return std::move(*text);
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = validSequenceLength(bytes, at);
        if (length == 0) {
            name.append(
                QChar(static_cast<char16_t>(kEscapeBase | static_cast<unsigned char>(bytes[at]))));
            ++at;
            continue;
        }
        name.append(QString::fromUtf8(bytes.sliced(at, length)));
        at += length;
    }
    return name;
}

QByteArray fileNameBytes(const QString& name) {
    if (!hasUndecodableBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    qsizetype runStart = 0;
    // Runs up to i == size so the last run of ordinary text is flushed. Each escaped unit ends a
    // run and is written as its single byte.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isEscapedByte(name[i].unicode()))
            continue;
        bytes.append(QStringView(name).sliced(runStart, i - runStart).toUtf8());
        if (i < name.size())
            bytes.append(static_cast<char>(name[i].unicode() & 0xFF));
        runStart = i + 1;
    }
    return bytes;
}

bool hasUndecodableBytes(const QString& name) {
    for (const QChar c : name)
        if (isEscapedByte(c.unicode()))
            return true;
    return false;
}

QString displayFileName(const QString& name) {
    if (!hasUndecodableBytes(name))
        return name;
    QString shown;
    shown.reserve(name.size() + 16);
    for (const QChar c : name) {
        if (isEscapedByte(c.unicode()))
            shown += QStringLiteral("\\x") +
                     QString::number(c.unicode() & 0xFF, 16).rightJustified(2, u'0').toUpper();
        else
            shown += c;
    }
    return shown;
}

} // namespace mw::text
