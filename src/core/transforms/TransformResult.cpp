#include "core/transforms/TransformResult.h"

#include <QFile>

namespace mw::transforms {

std::expected<SourceFile, QString> readSourceFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(file.errorString());
    SourceFile source{path, file.readAll()};
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(file.errorString());
    return source;
}

TransformFailure noMatchesSection() {
    return {TransformFailure::Kind::Message,
            QStringLiteral("No matches section"),
            QStringLiteral("No matches section found in current file"),
            {}};
}

bool hasMatchesLine(const QByteArray& bytes) {
    return bytes.contains("matches:");
}

TransformFailure parserReport(const QStringList& entryLines, const QString& status) {
    return {TransformFailure::Kind::ParserReport,
            {},
            entryLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
            status};
}

QStringList headerLines(const QString& first, const QString& path, const QStringList& notes) {
    QStringList lines{first, QStringLiteral("# ") + path};
    for (const QString& note : notes)
        lines.append(QStringLiteral("# ") + note);
    return lines;
}

} // namespace mw::transforms
