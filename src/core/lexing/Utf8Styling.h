#pragma once

#include "core/lexing/Lexer.h"

#include <QByteArray>
#include <QByteArrayView>

namespace mw::lexing {

// The one place where UTF-16 styling meets editors that count UTF-8 bytes (Scintilla).

// Text decoded from UTF-8 together with the number of bytes behind each code unit (the first
// unit of a surrogate pair carries all four bytes, the second none). A byte that starts no valid
// sequence decodes to U+FFFD and counts one byte, so every byte is accounted for.
struct Utf8Text {
    QString text;
    QByteArray bytesPerUnit;
    qsizetype byteCount = 0;
};
Utf8Text decodeUtf8ForStyling(QByteArrayView utf8);

// Styles given per code unit of `text`, spread over the UTF-8 bytes of that text.
QByteArray toUtf8Styles(QStringView text, QByteArrayView unitStyles);
// The same with the byte counts of a decoded buffer, so invalid bytes keep their places.
QByteArray toUtf8Styles(const Utf8Text& decoded, QByteArrayView unitStyles);

// What a Scintilla adapter needs for a range of whole lines: one style byte per byte (for one
// SCI_SETSTYLINGEX call) and each line's end state and fold level (SCI_SETLINESTATE,
// SCI_SETFOLDLEVEL).
struct Utf8Styling {
    QByteArray styles;
    std::vector<LineInfo> lines;
};
// `utf8` starts at a line start and ends at a line end (or the end of the text, `endsText`).
Utf8Styling styleUtf8(const Lexer& lexer, QByteArrayView utf8, LineStart start = {},
                      bool endsText = true);

// Byte offset of each code unit offset: the UTF-8 length of text.first(units).
qsizetype utf8Offset(QStringView text, qsizetype units);

} // namespace mw::lexing
