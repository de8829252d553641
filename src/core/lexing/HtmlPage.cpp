/*
 * Exports text as a standalone HTML page coloured the way the given lexer colours it.
 * highlightedHtmlPage styles the whole text with the lexer and writes one CSS class for each token
 * style in the lexer's style table. It then emits the text as runs inside a pre element, wrapping
 * every run whose style is not 0 in a span. cssClassName produces both the class names in the
 * style sheet and those in the spans, so the two always match.
 */
#include "core/lexing/HtmlPage.h"

namespace mw::lexing {

namespace {

QString cssColour(int rgb) {
    // The value is zero-padded to six hex digits: 0xff gives "#0000FF".
    return QStringLiteral("#%1").arg(rgb, 6, 16, QChar(u'0')).toUpper();
}

void appendEscaped(QString& out, QStringView text) {
    for (const QChar c : text) {
        // Escaping both quote characters as well as & < > lets the same text go into element
        // content and into double-quoted attributes.
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&#39;";
            break;
        default:
            out += c;
        }
    }
}

QString cssRule(const StyleDef& style, const LexerInfo& info) {
    QString rule;
    // Styles that ask for the window text colour take the lexer's text colour, so the page needs
    // no system colour.
    const int fore = style.foreground == kWindowTextColour ? info.text : style.foreground;
    rule += QStringLiteral("color: %1;").arg(cssColour(fore));
    if (style.background >= 0)
        rule += QStringLiteral(" background-color: %1;").arg(cssColour(style.background));
    if (style.bold)
        rule += u" font-weight: bold;";
    if (style.italic)
        rule += u" font-style: italic;";
    // Only one decoration is written, and strike-out wins when both are set.
    if (style.strikeOut || style.underline)
        rule +=
            style.strikeOut ? u" text-decoration: line-through;" : u" text-decoration: underline;";
    // The size is relative to the lexer's font: 10 points with a delta of 2 gives "font-size:
    // 12pt;".
    if (style.sizeDelta != 0)
        rule += QStringLiteral(" font-size: %1pt;").arg(info.fontPoints + style.sizeDelta);
    return rule;
}

} // namespace

QString cssClassName(const QString& styleName) {
    QString name;
    // Letters and digits are lower-cased, and each run of other characters becomes a single '-'. A
    // leading '-' is never added and trailing ones are chopped, so " Line Comment!" gives
    // "line-comment".
    for (const QChar c : styleName) {
        if (c.isLetterOrNumber())
            name += c.toLower();
        else if (!name.isEmpty() && !name.endsWith(u'-'))
            name += u'-';
    }
    while (name.endsWith(u'-'))
        name.chop(1);
    return name;
}

QString highlightedHtmlPage(QStringView text, const Lexer& lexer, const QString& title) {
    const LexerInfo& info = lexer.info();
    const Styling styling = styleText(lexer, text);
    QString page;
    page.reserve(text.size() * 2 + 4096);
    page += u"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>";
    appendEscaped(page, title);
    page += u"</title>\r\n<meta name=\"generator\" content=\"";
    appendEscaped(page, info.name);
    page += u"\">\r\n<style>\r\n";
    page += QStringLiteral("body { background-color: %1; color: %2; }\r\n")
                .arg(cssColour(info.paper), cssColour(info.text));
    page += QStringLiteral("pre { font-family: \"%1\", monospace; font-size: %2pt; }\r\n")
                .arg(info.fontFamily)
                .arg(info.fontPoints);
    // Style 0 is written as plain text, so it gets no class. Styles whose role is not Token get no
    // rule either.
    for (std::size_t i = 1; i < info.styles.size(); ++i) {
        const StyleDef& style = info.styles[i];
        if (style.role != StyleRole::Token)
            continue;
        page +=
            QStringLiteral(".%1 { %2 }\r\n").arg(cssClassName(style.name), cssRule(style, info));
    }
    page += u"</style>\r\n</head>\r\n<body>\r\n<pre>";
    for (const StyleRun& run : toRuns(styling.styles)) {
        const QStringView part = text.mid(run.start, run.length);
        // Runs of style 0 are inherited from the body colours and need no span.
        if (run.style == 0) {
            appendEscaped(page, part);
            continue;
        }
        page += u"<span class=\"";
        page += cssClassName(info.styles[static_cast<std::size_t>(run.style)].name);
        page += u"\">";
        appendEscaped(page, part);
        page += u"</span>";
    }
    page += u"</pre>\r\n</body>\r\n</html>\r\n";
    return page;
}

} // namespace mw::lexing
