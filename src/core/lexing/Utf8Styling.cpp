#include "core/lexing/Utf8Styling.h"

namespace mw::lexing {

namespace {

// Bytes of a code unit in UTF-8; a high surrogate stands for its whole pair.
int unitBytes(QStringView text, qsizetype i) {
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
    out.text.reserve(utf8.size());
    out.bytesPerUnit.reserve(utf8.size());
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            out.text.append(QChar(char16_t(c)));
            out.bytesPerUnit.append(char(1));
            ++i;
            continue;
        }
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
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
        if (valid &&
            (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out.text.append(QChar(QChar::ReplacementCharacter));
            out.bytesPerUnit.append(char(1));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            out.text.append(QChar(QChar::highSurrogate(code)));
            out.text.append(QChar(QChar::lowSurrogate(code)));
            out.bytesPerUnit.append(char(4));
            out.bytesPerUnit.append(char(0));
        } else {
            out.text.append(QChar(static_cast<char16_t>(code)));
            out.bytesPerUnit.append(static_cast<char>(length));
        }
        i += length;
    }
    return out;
}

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

QByteArray toUtf8Styles(const Utf8Text& decoded, QByteArrayView unitStyles) {
    QByteArray bytes;
    bytes.reserve(decoded.bytesPerUnit.size());
    for (qsizetype i = 0; i < decoded.bytesPerUnit.size(); ++i)
        for (int k = 0; k < decoded.bytesPerUnit[i]; ++k)
            bytes.append(unitStyles[i]);
    return bytes;
}

Utf8Styling styleUtf8(const Lexer& lexer, QByteArrayView utf8, LineStart start, bool endsText) {
    const Utf8Text decoded = decodeUtf8ForStyling(utf8);
    Styling styling = styleText(lexer, decoded.text, start, endsText);
    return {toUtf8Styles(decoded, styling.styles), std::move(styling.lines)};
}

qsizetype utf8Offset(QStringView text, qsizetype units) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < units; ++i)
        bytes += unitBytes(text, i);
    return bytes;
}

} // namespace mw::lexing
