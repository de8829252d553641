#include "ipc/InstanceServer.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::ipc::InstanceServer;
using mw::platform::OpenRequest;
using mw::test::TempDir;

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs matchwright-cli with its runtime folder at `runtime` while this process serves the socket.
CliRun runCliServing(const QStringList& args, const QString& runtime) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MATCHWRIGHT_CLI), args);
    process.waitForStarted();
    while (process.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents();
        process.waitForFinished(5);
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// The command line's open request, end to end: the absolute path and the term arrive, and the
// window's answer decides the exit code.
TEST(OpenCommand, DeliversTheRequestToTheRunningWindow) {
    TempDir runtime;
    TempDir files;
    const QString file = files.write(u"my;base \"1\".yml"_s, "matches: []\n");
    InstanceServer server(runtime.filePath(u"MatchwrightSingletonMutex"_s));
    ASSERT_EQ(server.start(), InstanceServer::StartResult::Listening);
    std::vector<OpenRequest> received;
    bool result = true;
    server.setOpenHandler([&](const OpenRequest& request) {
        received.push_back(request);
        return result;
    });

    // A relative path is made absolute against the command's working folder.
    const QString relative = QDir::current().relativeFilePath(file);
    CliRun run =
        runCliServing({u"open"_s, relative, u"--search"_s, u"Hello; \"World\""_s}, runtime.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    result = false;
    run = runCliServing({u"open"_s, file}, runtime.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("could not open")) << run.err.toStdString();

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].fileName, file);
    EXPECT_EQ(received[0].searchTerm, u"Hello; \"World\""_s);
    EXPECT_EQ(received[1].fileName, file);
    EXPECT_EQ(received[1].searchTerm, std::nullopt);
}
