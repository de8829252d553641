#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <expected>

namespace mw::text {

// The largest file any reader opens unless the settings say otherwise, in MB.
inline constexpr int kDefaultMaxFileMB = 256;

// The largest file any reader opens, in bytes; the same for the whole process and every thread.
qint64 maxFileBytes();
// Sets that limit in MB (1 MB = 1,048,576 bytes); zero or less restores the default.
void setMaxFileMB(int megabytes);

// The one way this program reads a file. Only a regular file is read (a link is followed to
// one): a folder, device, FIFO or socket is refused with a message that names what it is, and
// is never opened in a way that could block or have an effect, since the file is checked before
// it is opened (without blocking) and again on the open descriptor, where a swap in between
// shows. A file larger than the limit is refused with a message that gives both sizes, also
// when it grows past the limit while it is read. Other failures give the system's message.
// Messages do not repeat the path: callers show it beside them.
std::expected<QByteArray, QString> readFileBytes(const QString& path);
std::expected<QByteArray, QString> readFileBytes(const QString& path, qint64 limit);

// At most the first `count` bytes of the file at `path`, with the same checks (no size limit:
// only `count` bytes are read).
std::expected<QByteArray, QString> readFileHead(const QString& path, qint64 count);

// Everything left in `stream` (standard input, say), refused once it exceeds `limit` bytes.
std::expected<QByteArray, QString> readStreamBytes(std::FILE* stream, qint64 limit);

// The message for input over the limit, "File too large: ..." with its size when known (< 0:
// not known, it grew past the limit while read).
QString fileTooLargeMessage(qint64 size, qint64 limit);

} // namespace mw::text
