#include "cli/TransformOutput.h"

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
    const transforms::TransformFailure& failure = result.error();
    if (failure.kind == transforms::TransformFailure::Kind::Message)
        printErr(failure.caption + QStringLiteral(": ") + failure.text + QStringLiteral("\r\n"),
                 options);
    else
        printErr(failure.text + failure.status + QStringLiteral("\r\n"), options);
    return kExitFindings;
}

void printTransformText(const QString& crlfText, const CliOptions& options) {
    printOut(crlfText, options);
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
