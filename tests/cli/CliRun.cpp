/*
 * Starts the built tool with the given arguments and environment, feeds the input, closes standard
 * input, then collects the exit code and both output streams.
 */
#include "CliRun.h"

#include <QProcess>

namespace mw::test {

CliResult runCli(const QStringList& args, const QByteArray& input) {
    return runCli(args, input, QProcessEnvironment::systemEnvironment());
}

CliResult runCli(const QStringList& args, const QByteArray& input,
                 const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MATCHWRIGHT_CLI), args);
    process.waitForStarted();
    process.write(input);
    // Closing the write channel gives the child end of input, so filters reading standard input
    // can finish.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // A crash is reported as -1, so it cannot match an expected exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace mw::test
