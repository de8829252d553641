/*
 * Splits text into lines at any of three kinds of break and joins lines with one chosen break.
 * LineBreak names the kind, and None stands for the platform's own break.
 */
#include "core/text/Lines.h"

namespace mw::text {

QString lineBreakText(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::CrLf:
        return QStringLiteral("\r\n");
    case LineBreak::Lf:
        return QStringLiteral("\n");
    case LineBreak::Cr:
        return QStringLiteral("\r");
    case LineBreak::None:
        break;
    }
    // platformLineBreak never returns None, so this recursion goes only one level deep.
    return lineBreakText(platformLineBreak());
}

LineBreak platformLineBreak() {
#ifdef Q_OS_WIN
    return LineBreak::CrLf;
#else
    return LineBreak::Lf;
#endif
}

QStringList splitLines(QStringView text, LineBreak* firstBreak) {
    QStringList lines;
    LineBreak first = LineBreak::None;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start).toString());
        qsizetype breakLength = 1;
        LineBreak kind = c == u'\n' ? LineBreak::Lf : LineBreak::Cr;
        // A CR directly followed by LF is one break: "a\r\nb\rc" gives [a, b, c] with CrLf as the
        // first break.
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
            breakLength = 2;
            kind = LineBreak::CrLf;
        }
        if (first == LineBreak::None)
            first = kind;
        i += breakLength;
        start = i;
    }
    // A break at the very end leaves start == size, so no empty line is added after it.
    if (start < size)
        lines.append(text.mid(start).toString());
    if (firstBreak)
        *firstBreak = first;
    return lines;
}

QString joinLines(const QStringList& lines, LineBreak lineBreak) {
    const QString separator = lineBreakText(lineBreak);
    QString out;
    qsizetype total = 0;
    // Counts each line plus one separator, so the capacity is reserved once and the appends do not
    // reallocate.
    for (const QString& line : lines)
        total += line.size() + separator.size();
    out.reserve(total);
    for (const QString& line : lines) {
        out.append(line);
        out.append(separator);
    }
    return out;
}

} // namespace mw::text
