#include "core/platform/Process.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace mw::platform {

using namespace Qt::Literals::StringLiterals;

quint32 RunProcess(const QString& executable, const QStringList& arguments, bool show, bool wait) {
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (show) {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    } else {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }

    if (!wait) {
        qint64 pid = 0;
        if (!process.startDetached(&pid))
            return 0;
        return static_cast<quint32>(pid);
    }

    process.start();
    if (!process.waitForStarted(-1))
        return 0;
    const auto pid = static_cast<quint32>(process.processId());
    process.waitForFinished(-1);
    return pid;
}

namespace {

// How often a bounded run looks at its clock, its output size and its cancel flag.
constexpr int kPollMs = 20;

// Stops the program and whatever it started: on Unix the program leads a process group of its
// own, so a script's children (a hung `sleep`, a pipeline) go with it.
void stopProcess(QProcess& process) {
#ifdef Q_OS_UNIX
    if (const qint64 pid = process.processId(); pid > 0)
        ::kill(static_cast<pid_t>(-pid), SIGKILL);
#endif
    process.kill();
    process.waitForFinished(-1);
}

} // namespace

BoundedRun runBounded(const QString& program, const QStringList& arguments,
                      const RunLimits& limits) {
    BoundedRun run;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        run.end = RunEnd::NotStarted;
        run.errorString = process.errorString();
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const bool finished = process.waitForFinished(kPollMs);
        run.standardOutput += process.readAllStandardOutput();
        run.standardError += process.readAllStandardError();
        if (run.standardOutput.size() + run.standardError.size() > limits.maxOutputBytes) {
            stopProcess(process);
            run.end = RunEnd::OutputLimit;
            break;
        }
        if (finished || process.state() == QProcess::NotRunning) {
            run.end =
                process.exitStatus() == QProcess::CrashExit ? RunEnd::Crashed : RunEnd::Finished;
            run.exitCode = process.exitCode();
            if (run.end == RunEnd::Crashed)
                run.errorString = process.errorString();
            break;
        }
        if (limits.cancel != nullptr && limits.cancel->load()) {
            stopProcess(process);
            run.end = RunEnd::Cancelled;
            break;
        }
        if (limits.timeoutMs >= 0 && clock.elapsed() >= limits.timeoutMs) {
            stopProcess(process);
            run.end = RunEnd::TimedOut;
            break;
        }
    }
    // What exceeded the limit is not kept.
    if (run.standardOutput.size() > limits.maxOutputBytes)
        run.standardOutput.truncate(limits.maxOutputBytes);
    run.standardError.truncate(
        std::max<qsizetype>(0, limits.maxOutputBytes - run.standardOutput.size()));
    return run;
}

std::expected<ProcessOutput, QString> runAndCapture(const QString& program,
                                                    const QStringList& arguments, int timeoutMs) {
    RunLimits limits;
    limits.timeoutMs = timeoutMs;
    const BoundedRun run = runBounded(program, arguments, limits);
    switch (run.end) {
    case RunEnd::NotStarted:
        return std::unexpected(u"Cannot start %1: %2"_s.arg(program, run.errorString));
    case RunEnd::TimedOut:
        return std::unexpected(
            u"%1 did not finish within %2 ms and was stopped"_s.arg(program).arg(timeoutMs));
    case RunEnd::Crashed:
        return std::unexpected(u"%1 ended abnormally: %2"_s.arg(program, run.errorString));
    case RunEnd::OutputLimit:
        return std::unexpected(u"%1 wrote more output than allowed and was stopped"_s.arg(program));
    case RunEnd::Cancelled:
    case RunEnd::Finished:
        break;
    }
    return ProcessOutput{run.exitCode, QString::fromUtf8(run.standardOutput),
                         QString::fromUtf8(run.standardError)};
}

} // namespace mw::platform
