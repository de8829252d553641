#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace mw::text {

// File names on disk are bytes; the program holds them as text. A name that is UTF-8 is its
// text. In a name that is not, every byte that does not belong to a valid UTF-8 sequence is kept
// as the lone surrogate U+DC80..U+DCFF of the same low byte (valid UTF-8 never yields those), so
// a name read from a folder maps back to the same bytes and the file can be opened again.
QString fileNameFromBytes(QByteArrayView bytes);
// The bytes of a name made by fileNameFromBytes (or any text: UTF-8).
QByteArray fileNameBytes(const QString& name);

// True when `name` holds kept bytes that are not UTF-8.
bool hasUndecodableBytes(const QString& name);
// The name as shown to the user: each kept byte written as "\xHH" (upper-case hex digits).
QString displayFileName(const QString& name);

} // namespace mw::text
