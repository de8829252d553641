#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <expected>
#include <optional>

namespace mw::platform {

// The running window's message protocol. Every message, both ways, is one frame: a header of
// the data identifier and the data length in bytes (both unsigned 32-bit, little-endian), then
// the data. An open request carries the identifier 2224 and a UTF-16 text with its terminating
// zero; the answer to any request repeats its identifier and holds the result as a signed
// 32-bit number (1 handled, 0 failed or not understood).
inline constexpr quint32 kOpenRequestId = 2224;
// Asks the running window to come to the front; a second start sends it instead of its own
// command line.
inline constexpr quint32 kRaiseWindowId = 1;
inline constexpr qsizetype kFrameHeaderSize = 8;
// A request larger than this is refused before any of its data is read.
inline constexpr qsizetype kMaxFrameData = 64 * 1024;

struct Frame {
    quint32 id = 0;
    QByteArray data;
};

QByteArray encodeFrame(const Frame& frame);
// The frame at the start of `bytes`: nullopt while the frame is still incomplete, an error as
// soon as the header announces more than kMaxFrameData bytes. A complete frame occupies
// kFrameHeaderSize + data.size() bytes of `bytes`.
std::expected<std::optional<Frame>, QString> readFrame(QByteArrayView bytes);

// The result frame answering the request `id`.
QByteArray encodeAnswerFrame(quint32 id, qint32 result);
std::expected<qint32, QString> decodeAnswer(const Frame& frame, quint32 expectedId);

struct OpenRequest {
    std::optional<QString> fileName;   // full path of a file to open
    std::optional<QString> searchTerm; // text to find in the active document
    bool operator==(const OpenRequest&) const = default;
};

// "name=value" pairs separated by ";" only. A value that starts with a double quote runs to the
// closing quote, so it may hold ";"; a doubled quote inside stands for one quote, and anything
// between the closing quote and the next ";" is kept after the value. Names are matched ignoring
// letter case, the first of repeated names counts, unknown names and items without "=" are
// ignored, and an empty value counts as not given.
OpenRequest parseOpenRequest(const QString& text);
// The request text, every value quoted, so parseOpenRequest gives back `request`.
QString formatOpenRequest(const OpenRequest& request);

// The text as UTF-16 with its terminating zero, and back. Decoding refuses data that is empty,
// of odd length or not ended by a zero character.
QByteArray encodeRequestText(const QString& text);
std::expected<QString, QString> decodeRequestText(QByteArrayView data);

QByteArray encodeOpenRequestFrame(const OpenRequest& request);
// One whole frame: refused when the identifier is not kOpenRequestId, the length does not match
// the header, the data is over kMaxFrameData or its text is malformed.
std::expected<OpenRequest, QString> decodeOpenRequestFrame(QByteArrayView bytes);

// Index of the first occurrence of `term` in `text` ignoring letter case; -1 when there is none
// or `term` is empty.
qsizetype findInText(const QString& text, const QString& term);

} // namespace mw::platform
