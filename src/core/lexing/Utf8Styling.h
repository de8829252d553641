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
// The same into `out`, reusing its buffers.
void decodeUtf8ForStyling(QByteArrayView utf8, Utf8Text& out);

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

// Buffers kept from one call to the next, so that an editor styling a document slice after slice
// allocates once. A call's result stays valid until the next call.
class Utf8StylingScratch {
public:
    // One style per byte of the slice.
    QByteArrayView styles() const {
        return spread_ ? QByteArrayView(byteStyles_) : QByteArrayView(unitStyling_.styles);
    }
    const std::vector<LineInfo>& lines() const { return unitStyling_.lines; }

private:
    friend void styleUtf8Into(const Lexer&, QByteArrayView, LineStart, bool, Utf8StylingScratch&);
    Utf8Text decoded_;
    Styling unitStyling_;
    QByteArray byteStyles_;
    bool spread_ = false;
};
void styleUtf8Into(const Lexer& lexer, QByteArrayView utf8, LineStart start, bool endsText,
                   Utf8StylingScratch& scratch);

// Byte offset of each code unit offset: the UTF-8 length of text.first(units).
qsizetype utf8Offset(QStringView text, qsizetype units);

} // namespace mw::lexing
