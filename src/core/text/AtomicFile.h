#pragma once

#include <QByteArray>
#include <QString>
#include <expected>

namespace mw::text {

// Replaces the file at `path` with `bytes` atomically: the bytes go to a temporary file beside
// the target, which is then renamed over it. A symlink is written through to its target, the
// target's permissions are kept, and a failure (read-only folder, full disk, missing folder)
// leaves the old file untouched and returns the system's message. There is deliberately no
// non-atomic fallback: a half-written match file is worse than a refused save.
std::expected<void, QString> writeFileAtomic(const QString& path, const QByteArray& bytes);

} // namespace mw::text
