#pragma once

#include "core/platform/OpenRequest.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

class QLocalSocket;

namespace mw::ipc {

// The first instance's end of the socket. It takes one request per connection, answers it with
// a result frame and closes the connection. Connections from other users are dropped, requests
// over kMaxFrameData are answered 0 unread, and a peer that does not finish its request within
// the read timeout is disconnected, so no client can hold the window.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    enum class StartResult { Listening, AlreadyRunning, Failed };
    // Decides the answer to an open request: true is answered 1, false 0.
    using OpenHandler = std::function<bool(const platform::OpenRequest&)>;

    explicit InstanceServer(QString socketPath, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Takes the socket name unless a server already answers on it. A socket file left behind by
    // an instance that ended without cleaning up is removed first. Starting instances take turns
    // through a lock file beside the socket, so two of them never both listen.
    StartResult start();
    // Why start() failed.
    QString errorString() const { return error_; }
    QString socketPath() const { return socketPath_; }

    // With a handler set, it handles every open request and its result is the answer; without
    // one, openRequested is emitted and the answer is 1.
    void setOpenHandler(OpenHandler handler) { openHandler_ = std::move(handler); }
    void setReadTimeout(int milliseconds) { readTimeoutMs_ = milliseconds; }

Q_SIGNALS:
    void openRequested(const mw::platform::OpenRequest& request);
    void raiseRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket* socket);
    qint32 handle(const platform::Frame& frame);

    QString socketPath_;
    QString error_;
    QLocalServer server_;
    OpenHandler openHandler_;
    int readTimeoutMs_ = 5000;
};

} // namespace mw::ipc
