/*
 * Converts between text and backslash escapes over UTF-16 code units. textToHex and textToUnicode
 * write escapes, while hexToText and unicodeToText read them back through the helpers hexValue,
 * readHex and hasAfter. The readers copy as plain text any backslash that does not start a
 * complete, valid escape.
 */
#include "core/text/EscapeConversions.h"

namespace mw::text {

namespace {

// The digit's value 0..15 in either case, or -1 for any other character.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The value of `count` hex digits starting at `begin`, or -1 when one of them is not a hex
// digit. The caller guarantees the characters exist; at most six digits, so no overflow.
qint32 readHex(QStringView text, qsizetype begin, qsizetype count) {
    qint32 value = 0;
    for (qsizetype k = 0; k < count; ++k) {
        const int digit = hexValue(text[begin + k]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// True when `text` has at least `count` characters after index `index`.
bool hasAfter(QStringView text, qsizetype index, qsizetype count) {
    // With size 4 and index 0 there are 3 characters after it, so "\xE9" passes a check for 3.
    return text.size() - index - 1 >= count;
}

} // namespace

QString textToHex(QStringView text) {
    QString out;
    out.reserve(text.size());
    bool previousEscaped = false;
    for (const QChar c : text) {
        // The blank goes before whatever follows an escape, so the last escape in the text gets
        // none.
        if (previousEscaped)
            out.append(u' ');
        if (c.unicode() >= 128) {
            out.append(u"\\x");
            // A unit above 0xFF gives more digits: U+20AC becomes "\x20AC", which hexToText reads
            // only as "\x20" followed by the text "AC".
            out.append(QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0'));
            previousEscaped = true;
        } else {
            out.append(c);
            previousEscaped = false;
        }
    }
    return out;
}

QString textToUnicode(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 32 || u >= 128) {
            out.append(u"\\u");
            // A unit never exceeds 0xFFFF, so there are exactly four digits. A character outside
            // the Basic Multilingual Plane becomes two escapes, one per surrogate, and
            // unicodeToText reads them back as the same pair.
            out.append(QString::number(u, 16).rightJustified(4, u'0'));
        } else {
            out.append(c);
        }
    }
    return out;
}

QString hexToText(QStringView text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // Requires the 'x' and two more characters after the backslash before readHex may look at
        // them.
        if (text[i] == u'\\' && hasAfter(text, i, 3) && text[i + 1] == u'x') {
            const qint32 value = readHex(text, i + 2, 2);
            if (value >= 0) {
                out.append(QChar(static_cast<char16_t>(value)));
                i += 4;
                continue;
            }
        }
        out.append(text[i]);
        ++i;
    }
    return out;
}

QString unicodeToText(QStringView text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'\\') {
            out.append(text[i]);
            ++i;
            continue;
        }
        if (hasAfter(text, i, 5) && text[i + 1] == u'u') {
            const qint32 value = readHex(text, i + 2, 4);
            if (value >= 0) {
                out.append(QChar(static_cast<char16_t>(value)));
                i += 6;
                continue;
            }
        } else if (hasAfter(text, i, 9) && text[i + 1] == u'U' && text[i + 2] == u'0' &&
                   text[i + 3] == u'0') {
            const qint32 value = readHex(text, i + 4, 6);
            if (value >= 0) {
                if (value <= 0xFFFF) {
                    out.append(QChar(static_cast<char16_t>(value)));
                } else if (value <= 0x10FFFF) {
                    // U+1F600 gives offset 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and
                    // the low unit is 0xDC00 + 0x200 = 0xDE00.
                    const qint32 offset = value - 0x10000;
                    out.append(QChar(static_cast<char16_t>(0xD800 + (offset >> 10))));
                    out.append(QChar(static_cast<char16_t>(0xDC00 + (offset & 0x3FF))));
                } else {
                    // A code point above 10FFFF still consumes all ten characters, and only the
                    // backslash is kept.
                    out.append(u'\\');
                }
                i += 10;
                continue;
            }
        }
        out.append(text[i]);
        ++i;
    }
    return out;
}

} // namespace mw::text
