#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <expected>

namespace mw::transforms {

// Why a transform produced no text, in the form the window shows it.
struct TransformFailure {
    enum class Kind {
        Message,      // a message box: `caption`, `text`, an OK button
        ParserReport, // a parser error report: `text` for the error window, `status` its line
    };
    Kind kind = Kind::Message;
    QString caption;
    QString text;
    QString status;
};

// The text for a new untitled tab (CR LF line breaks, caret at 1:1), kept in the UTF-8 it is
// made in: the command line prints those bytes, and only a window decodes them.
struct TransformedText {
    QByteArray utf8;
    // The leading lines, breaks included, that describe the copy (its source file, notes) and
    // are no part of the rewritten file.
    qsizetype headerBytes = 0;
    QString text() const { return QString::fromUtf8(utf8); }
    // The rewritten file itself: the text after its header.
    QByteArrayView body() const { return QByteArrayView(utf8).sliced(headerBytes); }
};

// The new tab's text, or why there is none.
using TransformResult = std::expected<TransformedText, TransformFailure>;

// The saved file a transform rewrites: its full path (for headers and reports) and its bytes.
struct SourceFile {
    QString path;
    QByteArray bytes;
};

// The file at `path` as the rewrites take its `bytes`: a UTF-16 file is turned into UTF-8.
SourceFile sourceFileOf(const QString& path, QByteArray bytes);
// Reads the file at `path` with sourceFileOf; failure gives the system's message.
std::expected<SourceFile, QString> readSourceFile(const QString& path);

// "No matches section found in current file", for files whose root has no `matches` key.
TransformFailure noMatchesSection();
// True when the text holds "matches" as a key in any quoting ("matches:", "'matches':",
// "\"matches\" :"): the test for a file the parser cannot read.
bool mentionsMatchesKey(const QByteArray& bytes);
// True when the file has a `matches` key at its root; a file that does not parse is judged by
// mentionsMatchesKey, so that its parser error is what the user sees.
bool hasMatchesSection(const QByteArray& bytes);

// A report of one entry: `entryLines` joined and followed by CR LF, with `status`.
TransformFailure parserReport(const QStringList& entryLines, const QString& status);

// The header lines of a rewritten file: `first`, the path as yaml::pathComment writes it (a
// line break in it cannot end the comment), then "# " + each of `notes`.
QStringList headerLines(const QString& first, const QString& path, const QStringList& notes);

} // namespace mw::transforms
