/*
 * Compares the peer's effective user id with this process's. Linux reads it with SO_PEERCRED and
 * other Unix systems with getpeereid. A failed query answers false, and other systems answer true.
 */
#include "ipc/PeerCheck.h"

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace mw::ipc {

bool peerIsCurrentUser(qintptr descriptor) {
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) !=
        0)
        return false;
    return credentials.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(static_cast<int>(descriptor), &uid, &gid) != 0)
        return false;
    return uid == ::geteuid();
#else
    // Windows: a pipe created with UserAccessOption admits only the creating user.
    Q_UNUSED(descriptor);
    return true;
#endif
}

} // namespace mw::ipc
