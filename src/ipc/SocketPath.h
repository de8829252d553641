#pragma once

#include <QString>

namespace mw::ipc {

// The running window's socket: "MatchwrightSingletonMutex" in the user's runtime folder
// ($XDG_RUNTIME_DIR), which only the user can enter. Without a usable runtime folder (unset, and
// the fallback a shared /tmp holds for the user taken by someone else) the socket goes into
// privateSocketFolder() under the user's cache folder, so the single-instance rule still holds.
// Always an absolute path, so it never resolves into a shared folder where another user could
// take the name first; empty only when neither folder can be used.
QString instanceSocketPath();
// The same for a given runtime folder (empty when the system offers none) and cache folder.
QString instanceSocketPath(const QString& runtimeFolder, const QString& cacheFolder);

// `cacheFolder`/matchwright, created with mode 0700 when missing; empty unless it is a real
// folder (not a link) owned by this user. Group and others lose any rights they had on it.
QString privateSocketFolder(const QString& cacheFolder);

} // namespace mw::ipc
