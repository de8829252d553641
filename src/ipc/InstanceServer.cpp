/*
 * Server side of the single-instance socket. start() lets starting instances take turns through a
 * lock file held only while it runs. It probes the socket to tell a live instance from a stale
 * socket file, then listens with user-only access. Each accepted connection has its peer's user
 * checked, gets a capped read buffer and a single-shot timeout timer as its child, and is read by
 * readRequest until a whole frame is buffered. handle turns the frame into a result, and answer
 * writes the result frame and closes the connection.
 */
#include "ipc/InstanceServer.h"

#include "ipc/PeerCheck.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace mw::ipc {

namespace {

// Header plus the largest payload: used both as the read buffer cap and as the peek length, so a
// request that fits is always seen whole in one peek.
constexpr qsizetype kLargestFrame = platform::kFrameHeaderSize + platform::kMaxFrameData;

// disconnectFromServer closes only after pending data is written, so the answer goes out first;
// the disconnected signal then deletes the socket.
void answer(QLocalSocket* socket, quint32 id, qint32 result) {
    socket->write(platform::encodeAnswerFrame(id, result));
    socket->disconnectFromServer();
}

} // namespace

InstanceServer::InstanceServer(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
}

InstanceServer::~InstanceServer() = default;

InstanceServer::StartResult InstanceServer::start() {
    if (socketPath_.isEmpty() || !QDir::isAbsolutePath(socketPath_)) {
        error_ = u"No runtime folder for the instance socket (XDG_RUNTIME_DIR)."_s;
        return StartResult::Failed;
    }
    // The lock is released when `lock` leaves scope, covering the probe, any stale-socket removal
    // and listen.
    QLockFile lock(socketPath_ + u".lock"_s);
    if (!lock.tryLock(3000)) {
        error_ = u"Cannot lock %1.lock."_s.arg(socketPath_);
        return StartResult::Failed;
    }

    QLocalSocket probe;
    probe.connectToServer(socketPath_);
    // A connection within a second means another instance is listening, so this one must not take
    // the name.
    if (probe.waitForConnected(1000)) {
        probe.abort();
        return StartResult::AlreadyRunning;
    }
    switch (probe.error()) {
    case QLocalSocket::ServerNotFoundError:
        break;
    case QLocalSocket::ConnectionRefusedError:
        // The socket file outlived its server.
        if (!QLocalServer::removeServer(socketPath_)) {
            error_ = u"Cannot remove the stale socket %1."_s.arg(socketPath_);
            return StartResult::Failed;
        }
        break;
    case QLocalSocket::SocketTimeoutError:
        // A server that is too busy to accept is still a running instance.
        return StartResult::AlreadyRunning;
    default:
        error_ = probe.errorString();
        return StartResult::Failed;
    }

    // Restricts the socket to the current user, on top of the per-connection peer check.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(8);
    if (!server_.listen(socketPath_)) {
        error_ = server_.errorString();
        return StartResult::Failed;
    }
    return StartResult::Listening;
}

void InstanceServer::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Deletes the socket once it disconnects, whether after the answer or because the peer
        // left.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsCurrentUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Caps what the socket buffers on our side, whatever the peer sends.
        socket->setReadBufferSize(kLargestFrame);
        // As a child of the socket the timer dies with it; on timeout a peer that never completes
        // its frame is cut off.
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        timer->start(readTimeoutMs_);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // Data may already be buffered before the readyRead connection existed, and it would
        // otherwise not be read.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void InstanceServer::readRequest(QLocalSocket* socket) {
    const QByteArray pending = socket->peek(kLargestFrame);
    const auto frame = platform::readFrame(pending);
    // An incomplete frame waits for the next readyRead; only a complete or malformed one goes
    // further.
    if (frame && !*frame)
        return;
    // Stops further readyRead calls and the timeout, since each connection serves exactly one
    // request.
    socket->disconnect(this);
    if (auto* timer = socket->findChild<QTimer*>())
        timer->stop();
    // The id is read from the first four bytes, little-endian, so even a rejected frame is
    // answered under the id it carried.
    const quint32 id = qFromLittleEndian<quint32>(pending.constData());
    if (!frame) {
        answer(socket, id, 0);
        return;
    }
    // Removes the consumed frame from the buffer, which peek left in place.
    socket->skip(platform::kFrameHeaderSize + (*frame)->data.size());
    // Handling may run a nested event loop in which the peer disconnects.
    const QPointer<QLocalSocket> guard(socket);
    const qint32 result = handle(**frame);
    if (guard)
        answer(guard, id, result);
}

qint32 InstanceServer::handle(const platform::Frame& frame) {
    switch (frame.id) {
    case platform::kRaiseWindowId:
        Q_EMIT raiseRequested();
        return 1;
    case platform::kOpenRequestId: {
        const auto text = platform::decodeRequestText(frame.data);
        if (!text)
            return 0;
        const platform::OpenRequest request = platform::parseOpenRequest(*text);
        if (openHandler_) {
            try {
                // A handler that throws is answered 0 instead of letting the exception leave the
                // event handler.
                return openHandler_(request) ? 1 : 0;
            } catch (...) {
                return 0;
            }
        }
        Q_EMIT openRequested(request);
        return 1;
    }
    // Unknown request ids are answered 0.
    default:
        return 0;
    }
}

} // namespace mw::ipc
