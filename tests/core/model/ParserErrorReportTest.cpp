/*
 * Checks how a parser error report turns failed files and unreadable folders into report text and
 * status lines. Each file entry has a heading, the path, a fixed line about line and column
 * numbers and the error message, and ends with a "---" separator. Every line ends in CRLF. The
 * status line's wording depends on the reader the report was made for and on how many files
 * failed. Unreadable folders are counted apart from files and get an entry and a status clause of
 * their own.
 */
#include "core/model/ParserErrorReport.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::model;

TEST(ParserErrorReport, EntriesAndReportText) {
    ParserErrorReport report(ReportReader::MatchFiles);
    // With no heading given, add uses the "on loading file" heading, as the first entry of the
    // expected text shows. This holds even though the report was made for MatchFiles.
    report.add(QStringLiteral("/m/a.yml"), QStringLiteral("(4:7) YAML Scanner Error: x"));
    report.add(QStringLiteral("/p/package.yml"), QStringLiteral("boom"),
               ErrorHeading::PackageNotLoaded);
    EXPECT_EQ(report.text(),
              QStringLiteral("YAML parser error on loading file:\r\n/m/a.yml\r\n"
                             "Error message with line and column number:\r\n"
                             "(4:7) YAML Scanner Error: x\r\n---\r\n"
                             "Package not loaded due to YAML parser error in:\r\n/p/package.yml\r\n"
                             "Error message with line and column number:\r\nboom\r\n---\r\n"));
    // An entry built alone by currentFileErrorEntry has no trailing CRLF and no separator, unlike
    // entries inside text().
    EXPECT_EQ(currentFileErrorEntry(QStringLiteral("a.yml"), QStringLiteral("m")),
              QStringLiteral("YAML parser error on loading file:\r\na.yml\r\n"
                             "Error message with line and column number:\r\nm"));
    EXPECT_EQ(errorHeadingText(ErrorHeading::CheckingImports),
              QStringLiteral("YAML parser error on checking for imports in file:"));
}

TEST(ParserErrorReport, StatusLinesForOneAndMany) {
    struct Row {
        ReportReader reader;
        const char* one;
        const char* three;
    };
    // A count of 1 gives the singular wording and 3 gives the plural with the number. CurrentFile
    // gives the same line for both counts, and only PackagesBrowser says "a package file" for one.
    const Row rows[] = {
        {ReportReader::MatchList, "YAML parser error on loading file",
         "YAML parser errors encountered on loading 3 files"},
        {ReportReader::MatchFiles, "YAML parser error encountered in match file",
         "YAML parser errors encountered in 3 match files"},
        {ReportReader::ImportedFiles, "YAML parser error encountered in imported file",
         "YAML parser errors encountered in 3 imported files"},
        {ReportReader::PackageMatchList, "YAML parser error encountered in package file",
         "YAML parser errors encountered in 3 package files"},
        {ReportReader::PackagesBrowser, "YAML parser error encountered in a package file",
         "YAML parser errors encountered in 3 package files"},
        {ReportReader::CurrentFile, "YAML parser error encountered in current file",
         "YAML parser error encountered in current file"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(reportStatusLine(row.reader, 1), QString::fromUtf8(row.one));
        EXPECT_EQ(reportStatusLine(row.reader, 3), QString::fromUtf8(row.three));
    }
}

TEST(ParserErrorReport, UnreadableFoldersAreEntriesOfTheirOwn) {
    struct Case {
        int files;
        int folders;
        QString status;
    };
    // The folder clause follows the file clause after "; " only when files failed too. Otherwise
    // it stands alone, with "folder" singular for 1.
    const Case cases[] = {
        {0, 1, QStringLiteral("1 folder could not be read")},
        {0, 2, QStringLiteral("2 folders could not be read")},
        {1, 1,
         QStringLiteral("YAML parser error encountered in match file; 1 folder could not be read")},
        {2, 0, QStringLiteral("YAML parser errors encountered in 2 match files")},
    };
    for (const Case& c : cases) {
        ParserErrorReport report(ReportReader::MatchFiles);
        for (int i = 0; i < c.folders; ++i)
            report.addUnreadableFolder(QStringLiteral("/m/sub%1").arg(i),
                                       QStringLiteral("Permission denied"));
        for (int i = 0; i < c.files; ++i)
            report.add(QStringLiteral("/m/f%1.yml").arg(i), QStringLiteral("(1:0) x"));
        // count() counts only files, and the folders are kept in folderCount().
        EXPECT_EQ(report.count(), c.files);
        EXPECT_EQ(report.folderCount(), c.folders);
        EXPECT_EQ(report.statusLine(), c.status);
    }
    // A default-built report shows a folder entry as a heading, the path and the reason, then the
    // separator.
    ParserErrorReport report;
    report.addUnreadableFolder(QStringLiteral("/m/sub"), QStringLiteral("Permission denied"));
    EXPECT_EQ(
        report.text(),
        QStringLiteral("Folder could not be read:\r\n/m/sub\r\nPermission denied\r\n---\r\n"));
}
