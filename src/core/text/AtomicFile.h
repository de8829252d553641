#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <expected>
#include <span>

namespace mw::text {

// Replaces the file at `path` with `bytes` so that a failure at any step leaves the old file as it
// was and says why. There is deliberately no unsafe fallback: a half-written match file is worse
// than a refused save.
// - The bytes go to a temporary file beside the target, which is flushed to disk and renamed over
//   it. The replacement keeps the file's permissions and, where the process may set them, its
//   owner and group (a file an administrator saves stays its owner's; where that is not allowed
//   the saver owns it, as any file it creates).
// - A file with more than one hard link is written in place instead, so that every one of its
//   names shows the new text: a safety copy is written beside it first, put back when writing
//   fails, and removed afterwards.
// - A symlink is written through to its target (also a chain, and a dangling one, whose target is
//   created).
// A message names the file or folder and gives the system's reason for the first step that
// failed: "Cannot create a temporary file in FOLDER: Permission denied", "Cannot write FILE: No
// space left on device".
std::expected<void, QString> writeFileAtomic(const QString& path, const QByteArray& bytes);
// The same for a text held in pieces (an editor's buffer on both sides of its gap), written one
// after the other.
std::expected<void, QString> writeFileAtomic(const QString& path,
                                             std::span<const QByteArrayView> pieces);

} // namespace mw::text
