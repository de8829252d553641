#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <expected>

namespace mw::platform {

// Starts `executable` with `arguments` and returns its process id, 0 when it did not start.
// The program is found on PATH when not given with a path. The arguments go to the program as
// they are: no shell takes part, so nothing in them is expanded or needs quoting.
// `show` false discards the program's output; true lets it write to this program's terminal.
// `wait` true blocks until the program ends (without time limit); false leaves it running on
// its own.
quint32 RunProcess(const QString& executable, const QStringList& arguments, bool show, bool wait);

// The bounds of one run of an outside program.
struct RunLimits {
    int timeoutMs = 30000;                     // negative: no limit
    qint64 maxOutputBytes = qint64{64} << 20;  // standard output and error together
    const std::atomic<bool>* cancel = nullptr; // set from another thread to stop the run
};

// How a bounded run ended.
enum class RunEnd {
    Finished,    // the program ended on its own (any exit code)
    NotStarted,  // it could not be started
    Crashed,     // it ended on a signal
    TimedOut,    // it outlived the time limit and was stopped
    OutputLimit, // it wrote more than the output limit and was stopped
    Cancelled,   // the cancel flag was set and it was stopped
};

struct BoundedRun {
    RunEnd end = RunEnd::Finished;
    int exitCode = 0;
    QByteArray standardOutput; // what was read before the end, never more than the limit
    QByteArray standardError;
    QString errorString; // NotStarted and Crashed: the system's reason
};

// Runs `program` with `arguments` (no shell: nothing in them is expanded) with standard input
// empty, collects both output channels and stops the program, with every process it started,
// when a bound is hit. Blocks the calling thread, so a window runs it on a worker thread.
BoundedRun runBounded(const QString& program, const QStringList& arguments,
                      const RunLimits& limits = {});

struct ProcessOutput {
    int exitCode = 0;
    QString stdoutText; // decoded as UTF-8
    QString stderrText; // decoded as UTF-8
};

// Runs `program` with `arguments`, collects what it writes and waits at most `timeoutMs`
// milliseconds (negative: no limit). A program that does not start, crashes or outlives the
// limit is an error with a message; an overdue program is killed first, so a hung command can
// never block the caller for good.
std::expected<ProcessOutput, QString> runAndCapture(const QString& program,
                                                    const QStringList& arguments, int timeoutMs);

} // namespace mw::platform
