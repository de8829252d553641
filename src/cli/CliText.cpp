/*
 * Writes the command output. Texts are built with CR LF line ends and encoded as UTF-8, with CR LF
 * turned into "\n" unless `--crlf` is given; writeOutRaw writes bytes unchanged. Every write is
 * flushed at once, and the first failure on standard output is kept as an error number.
 * finishOutput, which closes standard output and so must come after the last write, turns that
 * failure into a message and kExitUsage. readAllStdin reads standard input up to the size limit
 * used for file reads.
 */
#include "cli/CliText.h"

#include "core/text/FileRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <utility>

namespace mw::cli {

QByteArray utf8WithLineEnds(const QString& crlfText, const CliOptions& options) {
    return withLineEnds(crlfText.toUtf8(), options);
}

// The bytes are compacted in place: `out` never runs ahead of `in`, so moving within the same
// buffer works. Only a CR directly followed by LF is dropped; for example, "a\r\nb\rc\r" becomes
// "a\nb\rc\r".
QByteArray withLineEnds(QByteArray bytes, const CliOptions& options) {
    if (options.crlf)
        return bytes;
    char* const begin = bytes.data();
    char* const end = begin + bytes.size();
    char* out = begin;
    for (const char* in = begin; in < end;) {
        const auto* cr =
            static_cast<const char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
        const char* stop = cr ? cr : end;
        std::memmove(out, in, static_cast<std::size_t>(stop - in));
        out += stop - in;
        if (!cr)
            break;
        // A lone CR, or one at the very end, is copied back because the search stopped before it.
        if (cr + 1 == end || cr[1] != '\n')
            *out++ = '\r';
        in = cr + 1;
    }
    // The buffer shrinks by one byte per CR LF pair found.
    bytes.truncate(out - begin);
    return bytes;
}

namespace {

// The first failure to write standard output, as the system's error number; 0 while none.
int outputError = 0;

void writeTo(std::FILE* stream, const QByteArray& bytes) {
    // errno is cleared so that a value left by an earlier call is not reported; EIO stands in when
    // the failing call set none.
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                     stream) == static_cast<std::size_t>(bytes.size()) &&
                         std::fflush(stream) == 0;
    // Failures on standard error are not recorded, and only the first failure on standard output
    // is kept.
    if (!written && stream == stdout && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

} // namespace

void printOut(const QString& text, const CliOptions& options) {
    writeTo(stdout, utf8WithLineEnds(text, options));
}

void printOutUtf8(QByteArray crlfUtf8, const CliOptions& options) {
    writeTo(stdout, withLineEnds(std::move(crlfUtf8), options));
}

void printErr(const QString& text, const CliOptions& options) {
    writeTo(stderr, utf8WithLineEnds(text, options));
}

void writeOutRaw(const QByteArray& bytes) {
    writeTo(stdout, bytes);
}

int finishOutput(int exitCode, const CliOptions& options) {
    errno = 0;
    // Also catches errors that earlier writes left set on the stream without a failing return.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
    // Closing is where some file systems report that the data did not fit.
    if (std::fclose(stdout) != 0 && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
    // Without a recorded failure, the command's own exit code passes through unchanged.
    if (outputError == 0)
        return exitCode;
    // The message goes to standard error, which is still open. The command's exit code is replaced
    // by kExitUsage.
    printErr(QStringLiteral("matchwright-cli: cannot write standard output: %1\n")
                 .arg(qt_error_string(outputError)),
             options);
    return kExitUsage;
}

std::expected<QByteArray, QString> readAllStdin() {
    return text::readStreamBytes(stdin, text::maxFileBytes());
}

} // namespace mw::cli
