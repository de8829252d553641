#include "cli/TransformOutput.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace mw::cli {

namespace {

// The rewritten files run to megabytes: line ends are converted in one pass over the bytes.
void printLongText(const QString& crlfText, const CliOptions& options) {
    QByteArray bytes = crlfText.toUtf8();
    if (!options.crlf) {
        qsizetype kept = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
                bytes[kept++] = bytes[i];
        bytes.truncate(kept);
    }
    writeOutRaw(bytes);
}

} // namespace

int printTransformResult(const transforms::TransformResult& result, const CliOptions& options) {
    if (result) {
        printLongText(*result, options);
        return kExitOk;
    }
    const transforms::TransformFailure& failure = result.error();
    if (failure.kind == transforms::TransformFailure::Kind::Message)
        printErr(failure.caption + QStringLiteral(": ") + failure.text + QStringLiteral("\r\n"),
                 options);
    else
        printErr(failure.text + failure.status + QStringLiteral("\r\n"), options);
    return kExitFindings;
}

void printTransformText(const QString& crlfText, const CliOptions& options) {
    printLongText(crlfText, options);
}

QString transformInputPath(const QString& command, const QString& file, const CliOptions& options) {
    const QFileInfo info(file);
    if (!info.isFile()) {
        printErr(QStringLiteral("%1: not a file: %2\n").arg(command, file), options);
        return {};
    }
    return QDir::toNativeSeparators(info.absoluteFilePath());
}

} // namespace mw::cli
