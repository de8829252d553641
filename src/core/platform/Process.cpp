#include "core/platform/Process.h"

#include <QProcess>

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

std::expected<ProcessOutput, QString> runAndCapture(const QString& program,
                                                    const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return std::unexpected(u"Cannot start %1: %2"_s.arg(program, process.errorString()));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        return std::unexpected(
            u"%1 did not finish within %2 ms and was stopped"_s.arg(program).arg(timeoutMs));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return std::unexpected(u"%1 ended abnormally: %2"_s.arg(program, process.errorString()));
    return ProcessOutput{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                         QString::fromUtf8(process.readAllStandardError())};
}

} // namespace mw::platform
