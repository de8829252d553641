#pragma once

#include "core/text/FileRead.h"
#include "core/text/Lines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <expected>

namespace mw::text {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

struct LoadedText {
    QStringList lines;
    LineBreak lineBreak = LineBreak::None; // kind of the file's first line break
    TextEncoding encoding = TextEncoding::Utf8;
};

// Decodes the bytes of a text file as the editor reads it:
// - a UTF-8 byte order mark: UTF-8, the mark not being part of the text;
// - otherwise strict UTF-8, as long as that gives any text;
// - otherwise (empty or not valid UTF-8) a UTF-16 byte order mark selects little or big endian,
//   and without one the bytes are Windows-1252, which accepts every byte.
// No input fails and no byte is dropped silently: after a UTF-8 mark the rest falls back to
// Windows-1252 when it is not valid UTF-8, and in UTF-16 an unpaired surrogate or an odd last
// byte becomes U+FFFD. `used`, when given, receives the encoding that was applied (Utf8 for an
// empty input).
QString decodeTextBytes(QByteArrayView bytes, TextEncoding* used = nullptr);

// The bytes of `text` in `encoding`, as decodeTextBytes reads them back: UTF-8 after its byte
// order mark for Utf8Bom, UTF-16 after its mark. Windows-1252 fails, naming the first character
// the code page cannot hold.
std::expected<QByteArray, QString> encodeTextBytes(const QString& text, TextEncoding encoding);

// Reads the file at `path` with readFileBytes (a regular file within the size limit) and
// decodes it with decodeTextBytes. A file that cannot be read (missing, a folder, a device or
// FIFO, too large, no permission) gives readFileBytes' message.
std::expected<QString, QString> readTextFile(const QString& path, TextEncoding* used = nullptr);
// The same, split into lines.
std::expected<LoadedText, QString> loadTextFile(const QString& path);

// Writes `text` unchanged to `path` as UTF-8 without a byte order mark, atomically: on failure
// the old file is untouched and the system's message is returned.
std::expected<void, QString> saveTextFile(const QString& path, const QString& text);

// True when the file's first three bytes are the UTF-8 byte order mark EF BB BF; false also
// when the file cannot be read.
bool utf8FileBom(const QString& path);

} // namespace mw::text
