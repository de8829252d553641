#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <expected>

namespace mw::cli {

// Output settings shared by every subcommand.
struct CliOptions {
    bool crlf = false; // keep CR LF line ends in generated texts (default: "\n")
};

// Generated texts are built with CR LF; the command line prints them with "\n" unless asked.
// Converted on the UTF-8 bytes in one pass: reports and rewritten files run to megabytes.
QByteArray utf8WithLineEnds(const QString& crlfText, const CliOptions& options);
// The same for a text already in UTF-8.
QByteArray withLineEnds(QByteArray crlfUtf8, const CliOptions& options);
void printOut(const QString& text, const CliOptions& options);
// Takes the text by value: a moved-in text is converted in place.
void printOutUtf8(QByteArray crlfUtf8, const CliOptions& options);
void printErr(const QString& text, const CliOptions& options);
// Writes bytes to standard output unchanged.
void writeOutRaw(const QByteArray& bytes);
// Flushes and closes standard output at the end of a command. When anything written to it was
// lost (a full disk, a closed or broken stream) the system's message goes to standard error and
// the result is kExitUsage, whatever the command returned; otherwise `exitCode`.
int finishOutput(int exitCode, const CliOptions& options);
// All of standard input, refused (with the message) past the size limit of any file read.
std::expected<QByteArray, QString> readAllStdin();

// Exit codes of every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitUsage = 2; // also: an input or the output could not be read or written

} // namespace mw::cli
