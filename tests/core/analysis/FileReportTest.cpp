/*
 * Tests the helpers behind the file report and makeFileReport itself. The helpers produce size,
 * percentage and date texts. makeFileReport reads one YAML file and yields an outcome, a CRLF
 * report text, an error entry and a status line. The report is checked against a fixture, and
 * against small scratch files for line, character and flow-style counts. It is also checked for a
 * parser error, an empty path, a missing file and a folder.
 */
#include "core/analysis/FileReport.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mw::analysis;
using mw::test::TempDir;

TEST(FileReport, SizeTexts) {
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        qint64 bytes;
        QString text;
    };
    // The unit is picked before rounding to at most two decimals, with trailing zeros dropped.
    // 1100 / 1024 = 1.074 gives 1.07, and 1536 gives 1.5. 1048575 / 1024 = 1023.999 stays in KB as
    // 1024.
    const Case cases[] = {
        {0, QStringLiteral(" bytes")},
        {1, QStringLiteral("1 bytes")},
        {1023, QStringLiteral("1023 bytes")},
        {-1, QStringLiteral("-1 bytes")},
        {1024, QStringLiteral("1 KB")},
        {1536, QStringLiteral("1.5 KB")},
        {1100, QStringLiteral("1.07 KB")},
        {2047, QStringLiteral("2 KB")},
        {1048575, QStringLiteral("1024 KB")},
        {1048576, QStringLiteral("1 MB")},
        {5 * 1048576 + 262144, QStringLiteral("5.25 MB")},
        {1073741824, QStringLiteral("1 GB")},
        {3 * 1073741824LL + 536870912, QStringLiteral("3.5 GB")},
    };
    for (const Case& row : cases)
        EXPECT_EQ(fileSizeText(row.bytes, c), row.text) << row.bytes;
    // The locale supplies the decimal separator, a comma in German.
    EXPECT_EQ(fileSizeText(1536, german), QStringLiteral("1,5 KB"));
    EXPECT_EQ(fileSizeText(1048576 * 12, german), QStringLiteral("12 MB"));
}

TEST(FileReport, PercentagesRoundHalvesToEven) {
    EXPECT_EQ(percentText(1, 8), QStringLiteral(" (12%)")); // 12.5
    EXPECT_EQ(percentText(3, 8), QStringLiteral(" (38%)")); // 37.5
    // 1/3 is 33.3 and 2/3 is 66.7, which round as usual. A zero total gives 0%.
    EXPECT_EQ(percentText(1, 3), QStringLiteral(" (33%)"));
    EXPECT_EQ(percentText(2, 3), QStringLiteral(" (67%)"));
    EXPECT_EQ(percentText(5, 5), QStringLiteral(" (100%)"));
    EXPECT_EQ(percentText(0, 0), QStringLiteral(" (0%)"));
}

TEST(FileReport, DatesOnTheTwelveHourClock) {
    const QDate day(2026, 1, 2);
    // Hours are zero-padded on the 12-hour clock. 00:05 shows as 12:05 am, 12:30 as 12:30 pm, and
    // 13:07 as 01:07 pm.
    EXPECT_EQ(fileDateText(QDateTime(day, QTime(0, 5))), QStringLiteral("2026-01-02 @ 12:05 am"));
    EXPECT_EQ(fileDateText(QDateTime(day, QTime(11, 59))), QStringLiteral("2026-01-02 @ 11:59 am"));
    EXPECT_EQ(fileDateText(QDateTime(day, QTime(12, 30))), QStringLiteral("2026-01-02 @ 12:30 pm"));
    EXPECT_EQ(fileDateText(QDateTime(day, QTime(13, 7))), QStringLiteral("2026-01-02 @ 01:07 pm"));
}

TEST(FileReport, ReportOfTheKindsFixture) {
    const QString path = QDir::toNativeSeparators(
        QDir::cleanPath(QStringLiteral(MATCHWRIGHT_FIXTURES "/analysis/stats/kinds.yml")));
    const FileReport report = makeFileReport(path, QLocale::c());
    ASSERT_EQ(report.outcome, FileReport::Outcome::Reported);
    const QFileInfo info(path);
    QStringList lines = report.text.split(QStringLiteral("\r\n"));
    // Seventeen lines, each ending in CR LF, split into 18 parts with the last one empty.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines.takeLast(), QString()); // the text ends with a line break
    EXPECT_EQ(lines[0], QStringLiteral("Filename: kinds.yml"));
    EXPECT_EQ(lines[1], QStringLiteral("Path: ") + path);
    // Only the creation date's label is checked.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Date created: ")));
    EXPECT_EQ(lines[3], QStringLiteral("Date last modified: ") + fileDateText(info.lastModified()));
    EXPECT_EQ(lines[4], QStringLiteral("File size: ") + QString::number(info.size()) +
                            QStringLiteral(" bytes"));
    // 24 lines of ASCII text, each with LF on disk and counted with CR LF.
    EXPECT_EQ(lines.mid(5), (QStringList{
                                QStringLiteral("Characters: ") + QString::number(info.size() + 24),
                                QStringLiteral("Lines: 24"),
                                QStringLiteral("Blank lines: 1 (4%)"),
                                QStringLiteral("---"),
                                QStringLiteral("Match count: 6"),
                                QStringLiteral("Flow-style (single-line) matches: 1"),
                                QStringLiteral("Matches with plain triggers: 5 (83%)"),
                                QStringLiteral("Matches with regex triggers: 1 (17%)"),
                                QStringLiteral("Matches with multi triggers: 1 (17%)"),
                                QStringLiteral("Form count: 2"),
                                QStringLiteral("Script count: 1"),
                                QStringLiteral("---"),
                            }));
    EXPECT_EQ(report.statusText, QStringLiteral("Current file: kinds.yml"));
}

TEST(FileReport, LinesCharactersAndBlankLines) {
    TempDir dir;
    // Three lines, one empty, one of spaces; no break after the last line.
    const QString path = dir.write(QStringLiteral("a.yml"), "a: 1\n\n  ");
    // On disk the text is 8 bytes. Each of the three lines is counted with CR LF, the last one
    // too, so 4 + 2 + 0 + 2 + 2 + 2 = 12 characters. Only one of the two empty-looking lines
    // counts as blank, and 1 of 3 is 33%.
    const FileReport report = makeFileReport(path, QLocale::c());
    EXPECT_TRUE(report.text.contains(QStringLiteral("\r\nCharacters: 12\r\nLines: 3\r\n"
                                                    "Blank lines: 1 (33%)\r\n")));
    // A file without a matches section still lists zero counts, and its percentages show 0%.
    EXPECT_TRUE(report.text.contains(QStringLiteral("\r\nMatch count: 0\r\n")));
    EXPECT_TRUE(report.text.contains(QStringLiteral("Matches with plain triggers: 0 (0%)")));

    const QString flow =
        dir.write(QStringLiteral("f.yml"), "matches:\n  - {trigger: a}\n  - { trigger: b}\n"
                                           "  - {trigger: c, replace: \"- {trigger: d}\"}\n");
    EXPECT_TRUE(makeFileReport(flow, QLocale::c())
                    .text.contains(QStringLiteral("Flow-style (single-line) matches: 3\r\n")));
}

TEST(FileReport, ParserErrorAndMissingFile) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("bad.yml"), "a: 1\nb: 2\nc: 3\nabcdefg: h: i\n");
    const FileReport report = makeFileReport(path);
    EXPECT_EQ(report.outcome, FileReport::Outcome::ParserError);
    EXPECT_TRUE(report.text.isEmpty());
    // The entry names the file by name only and gives the line and column, while the report text
    // stays empty.
    EXPECT_EQ(report.errorEntry,
              QStringLiteral("YAML parser error on loading file:\r\nbad.yml\r\n"
                             "Error message with line and column number:\r\n"
                             "(4:10) YAML Scanner Error: mapping values are not allowed in this "
                             "context"));
    EXPECT_EQ(report.statusText, QStringLiteral("YAML parser error encountered in current file"));

    for (const QString& missing :
         {QString(), dir.filePath(QStringLiteral("gone.yml")), dir.path()}) {
        const FileReport none = makeFileReport(missing);
        EXPECT_EQ(none.outcome, FileReport::Outcome::Unavailable);
        EXPECT_EQ(none.text, QStringLiteral("Error - unable to get file information"));
    }
}
