#pragma once

#include <QString>
#include <QStringList>
#include <expected>

namespace mw::platform {

// Starts `executable` with `arguments` and returns its process id, 0 when it did not start.
// The program is found on PATH when not given with a path. The arguments go to the program as
// they are: no shell takes part, so nothing in them is expanded or needs quoting.
// `show` false discards the program's output; true lets it write to this program's terminal.
// `wait` true blocks until the program ends (without time limit); false leaves it running on
// its own.
quint32 RunProcess(const QString& executable, const QStringList& arguments, bool show, bool wait);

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
