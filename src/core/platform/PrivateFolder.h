#pragma once

#include <QString>
#include <expected>

namespace mw::platform {

// Makes `path` a folder that only the running user can enter and returns it (cleaned).
// A missing folder is created with its parents, the last one with mode 0700. An existing one is
// accepted only when it is a real folder (not a link) owned by the running user; when group or
// others have any access it is narrowed to 0700. Anything else fails with a message that names
// the folder and the reason, so callers never put private files where another user could read
// or replace them. On systems without POSIX owners the folder is only created.
std::expected<QString, QString> ensurePrivateFolder(const QString& path);

} // namespace mw::platform
