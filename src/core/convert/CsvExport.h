#pragma once

#include "core/yaml/YamlDocument.h"
#include "core/yaml/YamlLoader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <expected>
#include <optional>

// Export of a match file to CSV: one row per match with a `trigger` key, five columns (trigger,
// replacement, label, word, case propagation), for spreadsheets and other tools.
namespace mw::convert {

// A message box: title and text (lines joined by CR LF).
struct CsvExportMessage {
    QString title;
    QString text;
};

// The check made before the export dialog opens: the file on disk (not the editor's text) must
// have a line holding "matches:" anywhere, a comment included. Nothing when it has; the
// "No matches section" error box when it has not, or the system's message when the file cannot
// be read.
std::optional<CsvExportMessage> checkMatchesSection(const QString& matchFilePath);

// The field of one key: its text between quotes with inner quotes doubled, or nothing at all when
// the key is absent; a mapping or sequence value gives "".
QString csvField(const yaml::YamlNode& match, std::string_view key);
// Makes one line of a row: every piece between line breaks that holds only blanks and control
// characters becomes `\\n`, and the pieces are joined by single blanks.
QString flattenRow(const QString& row);
// The whole CSV text: the header row and one row per match with a `trigger` key, in file order,
// every row followed by CR LF. A document without a `matches` sequence gives the header alone.
QString csvExportText(const yaml::YamlDocument& document);

// The export file for `matchFilePath` in `folder`: the match file's name with ".csv" in place of
// its extension.
QString csvExportPath(const QString& matchFilePath, const QString& folder);
// The file's bytes: UTF-8 with a byte order mark.
QByteArray csvExportBytes(const QString& csvText);

// Loads the match file from disk; the YAML reader's failure as it is, for a parser error entry.
std::expected<QString, yaml::LoadError> buildCsvExport(const QString& matchFilePath);
// Writes the text atomically to csvExportPath(), replacing an existing file without a question;
// gives the path written, or the system's message (the old file is then untouched).
std::expected<QString, QString> writeCsvExport(const QString& csvText, const QString& matchFilePath,
                                               const QString& folder);

// What the export dialog publishes for a load failure: the parser error entry (heading, the
// file's full path, the message line and the message, without the closing "---") for the error
// window, and the status text for the error window and the dialog's status bar.
QString csvExportParserErrorEntry(const QString& matchFilePath, const QString& message);
QString csvExportParserErrorStatus(); // "YAML parser error encountered in current file"
CsvExportMessage csvCreatedQuestion(const QString& csvPath); // Yes / No, question icon

} // namespace mw::convert
