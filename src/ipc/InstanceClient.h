#pragma once

#include "core/platform/OpenRequest.h"

#include <QString>
#include <expected>

namespace mw::ipc {

struct SendFailure {
    enum class Kind {
        NotRunning, // nothing listens on the socket
        WrongUser,  // the listener belongs to another user: nothing was sent
        NoAnswer,   // sent, but no valid answer came within the time limit
    };
    Kind kind = Kind::NotRunning;
    QString message;
};

// Sends `frame` to the running window at `socketPath` and waits at most `timeoutMs` in all for
// its answer. Blocking: call it from a thread that does not serve that socket.
std::expected<qint32, SendFailure> sendFrame(const QString& socketPath,
                                             const platform::Frame& frame, int timeoutMs);

// The open request; true when the window answered 1.
std::expected<bool, SendFailure> sendOpenRequest(const QString& socketPath,
                                                 const platform::OpenRequest& request,
                                                 int timeoutMs = 30000);
// Asks the running window to come to the front.
std::expected<bool, SendFailure> requestRaise(const QString& socketPath, int timeoutMs = 5000);

} // namespace mw::ipc
