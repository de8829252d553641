#pragma once

#include <QString>

namespace mw::ipc {

// The running window's socket: "MatchwrightSingletonMutex" in the user's runtime folder
// ($XDG_RUNTIME_DIR), which only the user can enter. Always an absolute path, so it never
// resolves into a shared folder where another user could take the name first; empty when the
// system offers no runtime folder.
QString instanceSocketPath();

} // namespace mw::ipc
