#include "core/yaml/YamlQuote.h"

#include "core/text/FileNames.h"

namespace mw::yaml {

namespace {

void appendHex(QString& out, char letter, char32_t code, int digits) {
    out += u'\\';
    out += QLatin1Char(letter);
    out += QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(digits, u'0');
}

// True for what YAML does not take as printable or reads as a line break (NEL, U+2028, U+2029),
// of the characters that are no surrogate and no quote, backslash, tab or ASCII line break.
bool needsHexEscape(char16_t u) {
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 || u == 0xFEFF ||
           u >= 0xFFFE;
}

// Appends `value` escaped; `quoted` also escapes what would end or change a double-quoted scalar
// (quotes, backslashes, the tab).
void appendEscaped(QString& out, QStringView value, bool quoted) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
        case u'\\':
        case u'\t':
            if (!quoted) {
                out += c;
                continue;
            }
            out += u == u'"' ? QStringLiteral("\\\"")
                             : (u == u'\\' ? QStringLiteral("\\\\") : QStringLiteral("\\t"));
            continue;
        case u'\n':
            out += QStringLiteral("\\n");
            continue;
        case u'\r':
            out += QStringLiteral("\\r");
            continue;
        case 0:
            out += QStringLiteral("\\0");
            continue;
        default:
            break;
        }
        if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            out += c;
            out += value[++i];
            continue;
        }
        // A lone surrogate has no encoding: it stands for a character that could not be decoded.
        if (c.isSurrogate())
            out += QChar(QChar::ReplacementCharacter);
        else if (needsHexEscape(u))
            appendHex(out, u <= 0xFF ? 'x' : 'u', u, u <= 0xFF ? 2 : 4);
        else
            out += c;
    }
}

} // namespace

QString doubleQuotedScalar(QStringView value) {
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    appendEscaped(out, value, true);
    out += u'"';
    return out;
}

QString commentText(QStringView text) {
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text, false);
    return out;
}

QString pathComment(const QString& path) {
    return QStringLiteral("# ") + commentText(text::displayFileName(path));
}

} // namespace mw::yaml
