/*
 * Exports a match file to CSV. checkMatchesSection is a quick precheck on the raw lines of the
 * file on disk. buildCsvExport loads the YAML, and csvExportText renders the rows by combining
 * csvField per column with flattenRow per row. writeCsvExport writes UTF-8 with a byte order mark,
 * atomically, to a name derived from the match file. The remaining functions only build the texts
 * of the dialog's messages.
 */
#include "core/convert/CsvExport.h"

#include "core/model/MatchFile.h"
#include "core/text/AtomicFile.h"
#include "core/text/Lines.h"
#include "core/text/TextFile.h"
#include "core/text/Trim.h"

#include <QDir>
#include <QFileInfo>

namespace mw::convert {

std::optional<CsvExportMessage> checkMatchesSection(const QString& matchFilePath) {
    const auto loaded = text::loadTextFile(matchFilePath);
    if (!loaded)
        return CsvExportMessage{QStringLiteral("Matchwright"), loaded.error()};
    for (const QString& line : loaded->lines) {
        // This is a substring test, so "matches:" inside a comment, a key name or a value also
        // passes.
        if (line.contains(QStringLiteral("matches:")))
            return std::nullopt;
    }
    return CsvExportMessage{QStringLiteral("No matches section"),
                            QStringLiteral("No matches section found in current file")};
}

QString csvField(const yaml::YamlNode& match, std::string_view key) {
    const yaml::YamlNode value = match.lookup(key);
    // An absent key gives an empty, unquoted field. A present key whose value is null still falls
    // through and gets a quoted field.
    if (value.isNull() && !match.hasKey(key))
        return {};
    QString text = value.text();
    // CSV quoting doubles inner quotes: He said "hi" becomes "He said ""hi""".
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

namespace {
bool isBlankOrControl(QStringView piece) {
    return text::trimText(piece).isEmpty();
}
} // namespace

QString flattenRow(const QString& row) {
    const QStringList pieces = text::splitLines(row);
    QString joined;
    joined.reserve(row.size() + 8);
    for (const QString& piece : pieces) {
        // A piece that trims to nothing becomes the characters \\n. Every piece gets CR LF after
        // it, and those line ends become blanks at the end.
        joined += isBlankOrControl(piece) ? QStringLiteral("\\\\n") : piece;
        joined += QStringLiteral("\r\n");
    }
    qsizetype end = joined.size();
    // Drops every trailing character with a code of 32 or below. For "a\r\n\r\nb" the pieces give
    // "a", \\n and "b", and the result is "a \\n b".
    while (end > 0 && joined.at(end - 1).unicode() <= 32)
        --end;
    joined.truncate(end);
    joined.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return joined;
}

QString csvExportText(const yaml::YamlDocument& document) {
    // The key order must match the header columns on the next line.
    static constexpr std::string_view columns[] = {model::keys::trigger, model::keys::replace,
                                                   model::keys::label, "word", "propagate_case"};
    QString text = QStringLiteral("\"Trigger\",\"Replace\",\"Label\",\"Word\",\"Case\"\r\n");
    const yaml::YamlNode matches = model::matchesOf(document);
    for (int i = 0; i < matches.count(); ++i) {
        const yaml::YamlNode match = matches.element(i);
        // Sequence elements that are not mappings, and mappings without a trigger key, produce no
        // row.
        if (match.kind() != yaml::NodeKind::Mapping || !match.hasKey(model::keys::trigger))
            continue;
        QStringList fields;
        for (const std::string_view key : columns)
            fields.append(csvField(match, key));
        text += flattenRow(fields.join(u','));
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString csvExportPath(const QString& matchFilePath, const QString& folder) {
    const QString name = QFileInfo(matchFilePath).completeBaseName() + QStringLiteral(".csv");
    // completeBaseName drops only the last suffix, so "my.file.yml" gives "my.file.csv".
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

QByteArray csvExportBytes(const QString& csvText) {
    // EF BB BF is the UTF-8 byte order mark.
    return QByteArray("\xEF\xBB\xBF") + csvText.toUtf8();
}

std::expected<QString, yaml::LoadError> buildCsvExport(const QString& matchFilePath) {
    auto document = yaml::loadYamlFile(matchFilePath);
    if (!document)
        return std::unexpected(document.error());
    return csvExportText(*document);
}

std::expected<QString, QString> writeCsvExport(const QString& csvText, const QString& matchFilePath,
                                               const QString& folder) {
    const QString path = csvExportPath(matchFilePath, folder);
    // A failed write passes the system's message through and leaves any existing file untouched.
    if (auto written = text::writeFileAtomic(path, csvExportBytes(csvText)); !written)
        return std::unexpected(written.error());
    return path;
}

QString csvExportParserErrorEntry(const QString& matchFilePath, const QString& message) {
    return QStringLiteral("YAML parser error on loading file:\r\n") + matchFilePath +
           QStringLiteral("\r\nError message with line and column number:\r\n") + message;
}

QString csvExportParserErrorStatus() {
    return QStringLiteral("YAML parser error encountered in current file");
}

CsvExportMessage csvCreatedQuestion(const QString& csvPath) {
    return {QStringLiteral("CSV file created"),
            QStringLiteral("CSV file created from match file:\r\n") + csvPath +
                QStringLiteral("\r\nDo you want to open the folder now?")};
}

} // namespace mw::convert
