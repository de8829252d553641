/*
 * Implements the open command, which hands one existing file and an optional search term to an
 * already running Matchwright window over the instance socket. The arguments are parsed, the file
 * is checked and made absolute, and then sendOpenRequest returns either a transport failure or
 * whether the window opened the file. Each of those results is mapped to an exit code.
 */
#include "cli/CommandRegistry.h"

#include "ipc/InstanceClient.h"
#include "ipc/SocketPath.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace mw::cli {

namespace {

int usageError(const QString& problem, const CliOptions& options) {
    // problem carries its own trailing newline, or is empty when only the usage line is wanted.
    printErr(problem + u"usage: matchwright-cli open FILE [--search TERM]\n"_s, options);
    return kExitUsage;
}

int runOpen(const QStringList& args, const CliOptions& options) {
    QStringList files;
    std::optional<QString> searchTerm;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--search"_s) {
            if (i + 1 == args.size())
                return usageError(u"open: --search needs a text\n"_s, options);
            searchTerm = args[++i];
        } else if (arg.startsWith(u'-') && arg != u"-"_s) {
            return usageError(u"open: unknown option %1\n"_s.arg(arg), options);
        } else {
            files.append(arg);
        }
    }
    if (files.size() != 1)
        return usageError({}, options);
    const QFileInfo info(files.front());
    if (!info.isFile())
        return printErr(u"open: no such file: %1\n"_s.arg(files.front()), options), kExitUsage;

    // A relative FILE such as base.yml is made absolute against this process's working directory,
    // then cleaned, before it is sent.
    const platform::OpenRequest request{QDir::cleanPath(info.absoluteFilePath()), searchTerm};
    const auto sent = ipc::sendOpenRequest(ipc::instanceSocketPath(), request);
    // sent holds either a SendFailure or a bool telling whether the window opened the file. Every
    // kind of send failure exits with kExitFindings, not kExitUsage.
    if (!sent) {
        switch (sent.error().kind) {
        case ipc::SendFailure::Kind::NotRunning:
            printErr(u"No running Matchwright window\n"_s, options);
            break;
        case ipc::SendFailure::Kind::WrongUser:
            printErr(u"open: %1\n"_s.arg(sent.error().message), options);
            break;
        case ipc::SendFailure::Kind::NoAnswer:
            printErr(
                u"open: the Matchwright window did not answer (%1)\n"_s.arg(sent.error().message),
                options);
            break;
        }
        return kExitFindings;
    }
    // The window was reached but reported that it could not open the file.
    if (!*sent) {
        printErr(
            u"open: the Matchwright window could not open %1\n"_s.arg(request.fileName.value()),
            options);
        return kExitFindings;
    }
    return kExitOk;
}

const bool registered =
    registerCommand({u"open"_s, u"open FILE [--search TERM]"_s,
                     u"open FILE in the running Matchwright window and find TERM in it "
                     u"(exit 0: done, 1: no window or it failed, 2: usage error or no such file)"_s,
                     runOpen, u"matchwright-cli open base.yml --search :date"_s});

} // namespace

} // namespace mw::cli
