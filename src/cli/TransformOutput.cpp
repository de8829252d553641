/*
 * Shared output for transform commands. It prints a transform's text or its failure with the
 * matching exit code. It also checks that an input path names a regular file before a command
 * reads it.
 */
#include "cli/TransformOutput.h"

#include "core/text/FileRead.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <utility>

namespace mw::cli {

int printTransformResult(transforms::TransformResult result, const CliOptions& options) {
    if (result) {
        printOutUtf8(std::move(result->utf8), options);
        return kExitOk;
    }
    // A failed transform exits with kExitFindings rather than kExitUsage, so callers can tell a
    // finding from bad arguments.
    printTransformFailure(result.error(), options);
    return kExitFindings;
}

void printTransformFailure(const transforms::TransformFailure& failure, const CliOptions& options) {
    if (failure.kind == transforms::TransformFailure::Kind::Message)
        printErr(failure.caption + QStringLiteral(": ") + failure.text + QStringLiteral("\r\n"),
                 options);
    else
        printErr(failure.text + failure.status + QStringLiteral("\r\n"), options);
}

void printTransformText(const QString& crlfText, const CliOptions& options) {
    printOut(crlfText, options);
}

QString transformInputPath(const QString& command, const QString& file, const CliOptions& options) {
    const QFileInfo info(file);
    if (!info.isFile()) {
        // Why, in the words every reader uses (a device, a FIFO, a folder, a missing file).
        const auto head = text::readFileHead(file, 0);
        const QString why = head ? QStringLiteral("not a file") : head.error();
        printErr(QStringLiteral("%1: %2: %3\n").arg(command, file, why), options);
        return {};
    }
    return QDir::toNativeSeparators(info.absoluteFilePath());
}

} // namespace mw::cli
