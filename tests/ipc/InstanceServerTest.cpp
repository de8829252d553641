/*
 * Tests the single-instance server end to end against the blocking client calls and against
 * hand-built byte frames. Each test serves a socket path inside its own temporary runtime folder.
 * The client calls block, so they run on a worker thread through whileServing while the test
 * thread pumps the Qt event loop, which is where the server accepts, reads, calls its handler and
 * answers. The cases cover handler versus signal dispatch, refusal of bad frames with a zero
 * answer, the read timeout, a second start finding a live server, replacement of a stale socket
 * file, reported failures and the peer credential check.
 */
#include "ipc/InstanceServer.h"
#include "ipc/InstanceClient.h"
#include "ipc/PeerCheck.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::ipc;
using namespace mw::platform;
using mw::test::TempDir;

namespace {

// Runs a blocking client on its own thread while this thread's event loop serves the socket.
template <typename Client> auto whileServing(Client client) {
    // std::launch::async forces a new thread; a deferred task would run only inside get() on this
    // thread, where the event loop no longer turns and the client would wait for an answer that
    // never comes.
    auto result = std::async(std::launch::async, std::move(client));
    // A zero wait only polls, so each turn delivers pending socket events to the server; the 1 ms
    // sleep keeps the loop from spinning, and get() rethrows anything the client threw.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result.get();
}

// Sends raw bytes and returns whatever comes back before the server closes the connection.
QByteArray exchangeRaw(const QString& path, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(path);
    // The marker text is not an answer frame, so a failed connection shows up in the caller's
    // comparison.
    if (!socket.waitForConnected(5000))
        return "not connected";
    socket.write(bytes);
    socket.waitForBytesWritten(5000);
    QByteArray received;
    // Reading stops when the peer closes or 5 s pass with no data; the trailing readAll() collects
    // bytes buffered as the connection ended.
    while (socket.waitForReadyRead(5000))
        received += socket.readAll();
    return received + socket.readAll();
}

// Lays out a frame header with the id little-endian at offset 0 and the data length at offset 4;
// for example, header(id, 3) carries 03 00 00 00 at offsets 4 to 7, and bytes past offset 8, if
// any, stay zero.
QByteArray header(quint32 id, quint32 length) {
    QByteArray bytes(kFrameHeaderSize, '\0');
    qToLittleEndian(id, bytes.data());
    qToLittleEndian(length, bytes.data() + 4);
    return bytes;
}

// Each test gets a fresh TempDir, so socket paths never collide between tests and are removed
// afterwards.
class InstanceServerTest : public ::testing::Test {
protected:
    TempDir runtime;
    // path is declared after runtime, so runtime is already constructed when its filePath() is
    // called here.
    QString path = runtime.filePath(u"MatchwrightSingletonMutex"_s);
};

} // namespace

TEST_F(InstanceServerTest, OpenRequestReachesTheHandlerAndItsResultIsTheAnswer) {
    InstanceServer server(path);
    ASSERT_EQ(server.start(), InstanceServer::StartResult::Listening)
        << server.errorString().toStdString();
    // The socket admits only its owner.
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());

    // The server calls the handler on this thread during processEvents(), so plain references are
    // enough, and a change to handlerResult between requests takes effect on the next one.
    std::vector<OpenRequest> received;
    bool handlerResult = true;
    server.setOpenHandler([&](const OpenRequest& request) {
        received.push_back(request);
        return handlerResult;
    });
    int signalled = 0;
    QObject::connect(&server, &InstanceServer::openRequested, [&] { ++signalled; });

    // The semicolon, space and quotes check that the request encoding keeps separators and quoting
    // inside a field.
    const OpenRequest request{u"/m/a;b \"c\".yml"_s, u"HELLO"_s};
    auto answer = whileServing([&] { return sendOpenRequest(path, request, 10000); });
    ASSERT_TRUE(answer.has_value()) << answer.error().message.toStdString();
    EXPECT_TRUE(*answer);
    // A false answer after a true one shows that the reply is the handler's result and not a fixed
    // value.
    handlerResult = false;
    answer = whileServing([&] { return sendOpenRequest(path, {}, 10000); });
    ASSERT_TRUE(answer.has_value()) << answer.error().message.toStdString();
    EXPECT_FALSE(*answer);

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], request);
    EXPECT_EQ(received[1], OpenRequest{});
    // While a handler is set, openRequested is not emitted for open requests.
    EXPECT_EQ(signalled, 0);
}

TEST_F(InstanceServerTest, WithoutHandlerSignalsAndAnswersOne) {
    InstanceServer server(path);
    ASSERT_EQ(server.start(), InstanceServer::StartResult::Listening);
    std::vector<OpenRequest> opened;
    int raised = 0;
    QObject::connect(&server, &InstanceServer::openRequested,
                     [&](const OpenRequest& request) { opened.push_back(request); });
    QObject::connect(&server, &InstanceServer::raiseRequested, [&] { ++raised; });

    const auto open = whileServing([&] { return sendOpenRequest(path, {u"/x.yml"_s, {}}, 10000); });
    ASSERT_TRUE(open.has_value()) << open.error().message.toStdString();
    // With no handler, the server emits openRequested and still answers true.
    EXPECT_TRUE(*open);
    const auto raise = whileServing([&] { return requestRaise(path, 10000); });
    ASSERT_TRUE(raise.has_value()) << raise.error().message.toStdString();
    EXPECT_TRUE(*raise);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fileName, u"/x.yml"_s);
    EXPECT_EQ(raised, 1);
}

TEST_F(InstanceServerTest, RefusesOversizedMalformedAndUnknownFramesWithZero) {
    InstanceServer server(path);
    ASSERT_EQ(server.start(), InstanceServer::StartResult::Listening);
    int handled = 0;
    server.setOpenHandler([&](const OpenRequest&) { return ++handled, true; });

    struct Case {
        const char* what;
        QByteArray bytes;
        quint32 id;
    };
    // Oversized and huge lengths are refused from the header alone, before the declared data could
    // arrive. Odd text has an odd byte count ending in a zero byte, and no terminator is four
    // bytes with no trailing zero. Each expected reply carries the frame's own id, including the
    // unknown one.
    const Case cases[] = {
        {"oversized", header(kOpenRequestId, kMaxFrameData + 1) + QByteArray(64, 'a'),
         kOpenRequestId},
        {"huge", header(kOpenRequestId, 0xFFFFFFFFu), kOpenRequestId},
        {"odd text", header(kOpenRequestId, 3) + QByteArray("ab\0", 3), kOpenRequestId},
        {"no terminator", header(kOpenRequestId, 4) + "abcd", kOpenRequestId},
        {"unknown id", encodeFrame({4711, encodeRequestText(u"FileName=/a"_s)}), 4711},
    };
    for (const Case& c : cases) {
        const QByteArray reply = whileServing([&] { return exchangeRaw(path, c.bytes); });
        // exchangeRaw reads until the server closes, so equality also shows that exactly one
        // answer frame was sent before the close.
        EXPECT_EQ(reply, encodeAnswerFrame(c.id, 0)) << c.what;
    }
    EXPECT_EQ(handled, 0);
}

TEST_F(InstanceServerTest, SilentPeerIsDisconnected) {
    InstanceServer server(path);
    // The 5 bytes sent below are less than a header, because the length field alone ends at offset
    // 8, so only the 100 ms timeout can end the read.
    server.setReadTimeout(100);
    ASSERT_EQ(server.start(), InstanceServer::StartResult::Listening);
    const bool dropped = whileServing([&] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(5000))
            return false;
        socket.write(header(kOpenRequestId, 100).left(5));
        socket.waitForBytesWritten(5000);
        // The state check covers a disconnect that happened before waitForDisconnected began, in
        // which case the wait can return false.
        return socket.waitForDisconnected(10000) ||
               socket.state() == QLocalSocket::UnconnectedState;
    });
    EXPECT_TRUE(dropped);
}

TEST_F(InstanceServerTest, SecondServerFindsTheFirstAndTakesOverAfterIt) {
    {
        InstanceServer first(path);
        ASSERT_EQ(first.start(), InstanceServer::StartResult::Listening);
        InstanceServer second(path);
        // The second server finds the first one listening and reports AlreadyRunning without
        // taking its path, as the raise below shows.
        EXPECT_EQ(second.start(), InstanceServer::StartResult::AlreadyRunning);
        // The first still serves.
        int raised = 0;
        QObject::connect(&first, &InstanceServer::raiseRequested, [&] { ++raised; });
        const auto raise = whileServing([&] { return requestRaise(path, 10000); });
        EXPECT_TRUE(raise.has_value() && *raise);
        EXPECT_EQ(raised, 1);
    }
    // Destroying first in the block above frees the path, so a new server can listen on it.
    InstanceServer next(path);
    EXPECT_EQ(next.start(), InstanceServer::StartResult::Listening);
}

TEST_F(InstanceServerTest, StaleSocketFileIsReplaced) {
    // A socket file whose server is gone, as a crashed instance leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Binding and then closing without unlinking leaves a socket file with no listener, so
    // connections to it are refused and start() must replace it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The strict bound leaves room for the terminating zero, which the value-initialized sun_path
    // already holds.
    ASSERT_LT(native.size(), static_cast<qsizetype>(sizeof address.sun_path));
    std::copy(native.begin(), native.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));

    InstanceServer server(path);
    ASSERT_EQ(server.start(), InstanceServer::StartResult::Listening)
        << server.errorString().toStdString();
    const auto raise = whileServing([&] { return requestRaise(path, 10000); });
    EXPECT_TRUE(raise.has_value() && *raise);
}

TEST_F(InstanceServerTest, NoPathOrNoServerIsReportedAsSuch) {
    // A relative name is refused with a non-empty error text.
    InstanceServer relative(u"MatchwrightSingletonMutex"_s);
    EXPECT_EQ(relative.start(), InstanceServer::StartResult::Failed);
    EXPECT_FALSE(relative.errorString().isEmpty());

    // Both a path with no listener and an empty path are reported as NotRunning rather than as a
    // generic error.
    for (const QString& target : {path, QString()}) {
        const auto sent = sendOpenRequest(target, {u"/a.yml"_s, {}}, 2000);
        ASSERT_FALSE(sent.has_value());
        EXPECT_EQ(sent.error().kind, SendFailure::Kind::NotRunning);
    }
}

TEST(PeerCheck, AcceptsOwnProcess) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Both ends of a socketpair belong to this process, so the peer's user is the current one; -1
    // is no descriptor and yields false.
    EXPECT_TRUE(peerIsCurrentUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(peerIsCurrentUser(-1));
}
