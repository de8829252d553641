#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace mw::text {

enum class LineBreak { None, CrLf, Lf, Cr };

// The characters of a line break; None gives the platform's own break (CR LF on Windows, LF
// elsewhere), so that text without a break of its own still gets a sensible one.
QString lineBreakText(LineBreak lineBreak);

// The platform's line break: CrLf on Windows, Lf elsewhere.
LineBreak platformLineBreak();

// Splits `text` into lines at CR LF, a lone CR or a lone LF. A break at the very end does not
// start another line: "a\nb" and "a\nb\n" both give [a, b], "" gives [] and "\n" gives [""].
// `firstBreak`, when given, receives the kind of the first break in the text (None if it has
// none).
QStringList splitLines(QStringView text, LineBreak* firstBreak = nullptr);

// The lines, each followed by `lineBreak` (None: the platform's break), so a non-empty list
// always ends with a break and splitLines(joinLines(lines, b)) == lines.
QString joinLines(const QStringList& lines, LineBreak lineBreak);

} // namespace mw::text
