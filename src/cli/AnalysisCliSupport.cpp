#include "cli/AnalysisCliSupport.h"

#include <QDir>
#include <QFileInfo>

namespace mw::cli {

std::optional<QString> folderArgument(const QString& command, const QString& argument,
                                      const CliOptions& options) {
    const QFileInfo info(argument);
    if (argument.isEmpty() || !info.isDir()) {
        printErr(QStringLiteral("%1: not a folder: %2\n").arg(command, argument), options);
        return std::nullopt;
    }
    return QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
}

void printTextOut(const QString& crlfText, const CliOptions& options) {
    QByteArray bytes = crlfText.toUtf8();
    if (!options.crlf) {
        char* out = bytes.data();
        const char* in = bytes.constData();
        const char* end = in + bytes.size();
        for (; in != end; ++in)
            if (!(*in == '\r' && in + 1 != end && in[1] == '\n'))
                *out++ = *in;
        bytes.truncate(out - bytes.constData());
    }
    writeOutRaw(bytes);
}

int printErrorReport(const model::ParserErrorReport& report, const CliOptions& options) {
    if (report.isEmpty())
        return kExitOk;
    printErr(report.text() + report.statusLine() + QStringLiteral("\r\n"), options);
    return kExitFindings;
}

int usageError(const QString& command, const QString& message, const CliOptions& options) {
    printErr(command + QStringLiteral(": ") + message + u'\n', options);
    return kExitUsage;
}

} // namespace mw::cli
