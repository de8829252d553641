/*
 * Client side of the single-instance socket. sendFrame connects to the running window's local
 * socket and refuses to send when the listener runs as another user. It then writes one encoded
 * frame and reads until a complete answer frame arrives, with connect, write and read all sharing
 * one deadline. The two request helpers build a frame for their request id and reduce the numeric
 * answer to true only when it is 1.
 */
#include "ipc/InstanceClient.h"

#include "ipc/PeerCheck.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

using namespace Qt::Literals::StringLiterals;

namespace mw::ipc {

namespace {

std::unexpected<SendFailure> failure(SendFailure::Kind kind, QString message) {
    return std::unexpected(SendFailure{kind, std::move(message)});
}

// Milliseconds left before the shared deadline, 0 once it has passed; a deadline built from a
// negative timeout never expires and gives -1, which the Qt wait calls take as no limit.
int remaining(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

// A failure passes through unchanged, while any answered value other than 1, such as 0, becomes
// false rather than a failure.
std::expected<bool, SendFailure> answeredOne(const std::expected<qint32, SendFailure>& answer) {
    if (!answer)
        return std::unexpected(answer.error());
    return *answer == 1;
}

} // namespace

std::expected<qint32, SendFailure> sendFrame(const QString& socketPath,
                                             const platform::Frame& frame, int timeoutMs) {
    // An empty path means no runtime folder was found, so this counts as no running window without
    // touching a socket.
    if (socketPath.isEmpty())
        return failure(SendFailure::Kind::NotRunning, u"no runtime folder"_s);
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(remaining(deadline)))
        return failure(SendFailure::Kind::NotRunning, socket.errorString());
    // The user check comes before the write, so no request bytes ever reach a listener owned by
    // someone else.
    if (!peerIsCurrentUser(socket.socketDescriptor())) {
        socket.abort();
        return failure(SendFailure::Kind::WrongUser,
                       u"%1 belongs to another user"_s.arg(socketPath));
    }
    socket.write(platform::encodeFrame(frame));
    QByteArray received;
    while (true) {
        // Drains the write buffer until it is empty or the wait fails; a failed write is not
        // reported here and later shows up as no answer.
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(remaining(deadline))) {
        }
        // Bytes gather across reads, because readFrame gives an empty result for an incomplete
        // buffer, which keeps the loop waiting, and an error only for malformed data.
        received += socket.readAll();
        const auto answer = platform::readFrame(received);
        if (!answer)
            return failure(SendFailure::Kind::NoAnswer, answer.error());
        if (*answer) {
            // The answer is decoded together with the id of the request that was sent.
            const auto result = platform::decodeAnswer(**answer, frame.id);
            if (!result)
                return failure(SendFailure::Kind::NoAnswer, result.error());
            return *result;
        }
        // The message tells an expired deadline apart from a socket error such as the window
        // closing the connection.
        if (deadline.hasExpired() || !socket.waitForReadyRead(remaining(deadline)))
            return failure(SendFailure::Kind::NoAnswer,
                           deadline.hasExpired() ? u"no answer in time"_s : socket.errorString());
    }
}

std::expected<bool, SendFailure>
sendOpenRequest(const QString& socketPath, const platform::OpenRequest& request, int timeoutMs) {
    const platform::Frame frame{platform::kOpenRequestId,
                                platform::encodeRequestText(platform::formatOpenRequest(request))};
    return answeredOne(sendFrame(socketPath, frame, timeoutMs));
}

std::expected<bool, SendFailure> requestRaise(const QString& socketPath, int timeoutMs) {
    return answeredOne(sendFrame(socketPath, {platform::kRaiseWindowId, {}}, timeoutMs));
}

} // namespace mw::ipc
