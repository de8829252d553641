#pragma once

#include <QtGlobal>

namespace mw::ipc {

// Whether the process at the other end of the connected local socket `descriptor` runs as the
// same user as this one. False when the system cannot tell.
bool peerIsCurrentUser(qintptr descriptor);

} // namespace mw::ipc
