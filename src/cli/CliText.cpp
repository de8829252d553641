#include "cli/CliText.h"

#include <cstdio>
#include <iostream>
#include <iterator>

namespace mw::cli {

QString withLineEnds(const QString& crlfText, const CliOptions& options) {
    if (options.crlf)
        return crlfText;
    QString text = crlfText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

namespace {
void writeTo(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

void printOut(const QString& text, const CliOptions& options) {
    writeTo(stdout, withLineEnds(text, options));
}

void printErr(const QString& text, const CliOptions& options) {
    writeTo(stderr, withLineEnds(text, options));
}

void writeOutRaw(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

QByteArray readAllStdin() {
    QByteArray bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(got));
    return bytes;
}

} // namespace mw::cli
