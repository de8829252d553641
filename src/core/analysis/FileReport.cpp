/*
 * Builds the plain-text file information report for one match file. makeFileReport checks the
 * path, then reads the file size and dates. It then counts characters, blank lines and flow-style
 * lines from the loaded text, and finally parses the YAML to count matches. A failing step ends
 * with an Unavailable or ParserError outcome instead of a report. The report is written line by
 * line with CR LF endings, using fileSizeText, percentText and fileDateText for the values.
 */
#include "core/analysis/FileReport.h"

#include "core/analysis/MatchCounts.h"
#include "core/model/ParserErrorReport.h"
#include "core/platform/FileSize.h"
#include "core/text/TextFile.h"
#include "core/yaml/YamlLoader.h"

#include <QFileInfo>
#include <cmath>

namespace mw::analysis {

namespace {

// Every report line ends with CR LF, whatever the platform.
const QString kCrLf = QStringLiteral("\r\n");

QString twoDecimals(double value, const QLocale& locale) {
    // Rounds to two decimals, then trims trailing zeros and a bare point: 1.5 gives "1.50", then
    // "1.5"; 2.0 gives "2".
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A value that rounds to zero yields an empty string.
    if (text == QStringLiteral("0"))
        return {};
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    // Only the decimal point follows the locale; no group separator is added.
    return text.replace(u'.', locale.decimalPoint());
}

bool isFlowStyleLine(const QString& line) {
    // A line counts once, however many flow-style matches it holds.
    return line.contains(QStringLiteral("- {trigger: ")) ||
           line.contains(QStringLiteral("- { trigger: "));
}

} // namespace

QString fileSizeText(qint64 bytes, const QLocale& locale) {
    constexpr qint64 kKb = 1024;
    constexpr qint64 kMb = 1048576;
    constexpr qint64 kGb = 1073741824;
    // The thresholds are binary. 1536 bytes gives "1.5 KB" and 1048576 gives "1 MB"; anything
    // below 1024, including -1, is given in bytes.
    const auto size = static_cast<double>(bytes);
    if (bytes >= kGb)
        return twoDecimals(size / static_cast<double>(kGb), locale) + QStringLiteral(" GB");
    if (bytes >= kMb)
        return twoDecimals(size / static_cast<double>(kMb), locale) + QStringLiteral(" MB");
    if (bytes < kKb)
        return twoDecimals(size, locale) + QStringLiteral(" bytes");
    return twoDecimals(size / static_cast<double>(kKb), locale) + QStringLiteral(" KB");
}

QString percentText(qint64 part, qint64 whole) {
    if (whole == 0)
        return QStringLiteral(" (0%)");
    // rint rounds halves to the even neighbour in the default rounding mode.
    const double value = std::rint(static_cast<double>(part) * 100.0 / static_cast<double>(whole));
    return QStringLiteral(" (") + QString::number(static_cast<qint64>(value)) +
           QStringLiteral("%)");
}

QString fileDateText(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const int hour = local.time().hour();
    // Hour 0 shows as 12 am, 12 as 12 pm and 13 as 01 pm. Hours and minutes are zero-padded to two
    // digits.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return local.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" @ ") +
           QStringLiteral("%1:%2 %3")
               .arg(hour12, 2, 10, QChar(u'0'))
               .arg(local.time().minute(), 2, 10, QChar(u'0'))
               .arg(hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

QString fileInfoUnavailableText() {
    return QStringLiteral("Error - unable to get file information");
}

FileReport makeFileReport(const QString& path, const QLocale& locale) {
    FileReport report;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        report.outcome = FileReport::Outcome::Unavailable;
        report.text = fileInfoUnavailableText();
        // The head read only serves to learn why the path could not be read. An empty path carries
        // no reason.
        if (const auto head = text::readFileHead(path, 0); !path.isEmpty() && !head)
            report.reason = head.error();
        return report;
    }
    const qint64 size = platform::GetFileSize(path);
    // Not every file system records a creation time; the last write stands in for it then.
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    const QDateTime modified = info.lastModified();

    const auto loaded = text::loadTextFile(path);
    if (!loaded) {
        report.outcome = FileReport::Outcome::Unavailable;
        report.text = fileInfoUnavailableText();
        report.reason = loaded.error();
        return report;
    }
    const QStringList& lines = loaded->lines;
    qint64 characters = 0;
    int blank = 0;
    int flowStyle = 0;
    for (const QString& line : lines) {
        // Adds two per line for a CR LF, so the lines "ab" and "" count 6 characters.
        characters += line.size() + 2;
        blank += line.isEmpty() ? 1 : 0;
        flowStyle += isFlowStyleLine(line) ? 1 : 0;
    }

    // Parsing comes after the text was read, and the text counts are used only when parsing
    // succeeds.
    const auto document = yaml::loadYamlFile(path);
    if (!document) {
        report.outcome = FileReport::Outcome::ParserError;
        report.errorEntry = model::currentFileErrorEntry(info.fileName(), document.error().message);
        // The status line counts one error, for this file.
        report.statusText = model::reportStatusLine(model::ReportReader::CurrentFile, 1);
        return report;
    }
    const MatchCounts counts = countMatches(*document);
    const int lineCount = static_cast<int>(lines.size());

    QString& text = report.text;
    // Appends the label, the value and a CR LF to the report text.
    auto line = [&text](const QString& label, const QString& value) {
        text += label + value + kCrLf;
    };
    line(QStringLiteral("Filename: "), info.fileName());
    line(QStringLiteral("Path: "), path);
    line(QStringLiteral("Date created: "), fileDateText(created));
    line(QStringLiteral("Date last modified: "), fileDateText(modified));
    line(QStringLiteral("File size: "), fileSizeText(size, locale));
    line(QStringLiteral("Characters: "), QString::number(characters));
    line(QStringLiteral("Lines: "), QString::number(lineCount));
    line(QStringLiteral("Blank lines: "), QString::number(blank) + percentText(blank, lineCount));
    text += QStringLiteral("---") + kCrLf;
    line(QStringLiteral("Match count: "), QString::number(counts.matches));
    line(QStringLiteral("Flow-style (single-line) matches: "), QString::number(flowStyle));
    line(QStringLiteral("Matches with plain triggers: "),
         QString::number(counts.standard) + percentText(counts.standard, counts.matches));
    line(QStringLiteral("Matches with regex triggers: "),
         QString::number(counts.regex) + percentText(counts.regex, counts.matches));
    line(QStringLiteral("Matches with multi triggers: "),
         QString::number(counts.multi) + percentText(counts.multi, counts.matches));
    line(QStringLiteral("Form count: "), QString::number(counts.forms));
    line(QStringLiteral("Script count: "), QString::number(counts.scripts));
    text += QStringLiteral("---") + kCrLf;
    // The outcome stays at its default, Reported.
    report.statusText = QStringLiteral("Current file: ") + info.fileName();
    return report;
}

} // namespace mw::analysis
