/*
 * Tests that map a line of a text report to a file position. parserReportLocation reads a
 * parser-error report whose entries end in "---" lines, and every line of an entry resolves to the
 * same place. duplicateReportLocation reads a duplicate-trigger report and reopens the listed
 * files under the given folder. A repeated bullet for the same file points at the next definition
 * of the trigger in that file. Lines that name no entry yield no position.
 */
#include "core/analysis/ReportLocations.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace mw::analysis;
using mw::test::TempDir;

TEST(ReportLocations, EveryLineOfAParserErrorEntryPointsAtItsFileAndPosition) {
    const QStringList report = {
        QStringLiteral("YAML parser error on loading file:"),
        QStringLiteral("/m/a.yml"),
        QStringLiteral("Error message with line and column number:"),
        QStringLiteral("(4:7) YAML Scanner Error: mapping values are not allowed in this context"),
        QStringLiteral("---"),
        QStringLiteral("Package not loaded due to YAML parser error in:"),
        QStringLiteral("/p/b.yml"),
        QStringLiteral("Error message with line and column number:"),
        QStringLiteral("Permission denied"),
        QStringLiteral("---"),
        QString()};
    for (int line = 0; line <= 4; ++line) {
        const auto location = parserReportLocation(report, line);
        ASSERT_TRUE(location.has_value()) << line;
        EXPECT_EQ(location->file, QStringLiteral("/m/a.yml"));
        EXPECT_EQ(location->line, 4);
        EXPECT_EQ(location->column, 8); // the report counts columns from 0
    }
    const auto unplaced = parserReportLocation(report, 8);
    ASSERT_TRUE(unplaced.has_value());
    EXPECT_EQ(unplaced->file, QStringLiteral("/p/b.yml"));
    EXPECT_EQ(unplaced->line, 1);
    // The empty line after the last entry and a line past the end both yield nothing.
    EXPECT_FALSE(parserReportLocation(report, 10).has_value());
    EXPECT_FALSE(parserReportLocation(report, 42).has_value());
}

TEST(ReportLocations, ADuplicateReportBulletFindsItsDefinition) {
    TempDir dir;
    // a.yml defines ":sig" twice, once as a single trigger and once as the second element of a
    // triggers list. b.yml defines it once as a regex.
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: \":sig\"\n    replace: A\n"
                                       "  - triggers: [\":x\", \":sig\"]\n    replace: B\n");
    dir.write(QStringLiteral("b.yml"), "matches:\n  - regex: \":sig\"\n    replace: C\n");
    const QStringList report = {QStringLiteral("DUPLICATE TRIGGER REPORT"),
                                QString(),
                                QStringLiteral("Trigger \":sig\" appears in:"),
                                QStringLiteral("  \u2022 a.yml"),
                                QStringLiteral("  \u2022 a.yml"),
                                QStringLiteral("  \u2022 b.yml"),
                                QString()};
    struct Expected {
        int reportLine;
        const char* file;
        int line;
        int column;
    };
    // Columns are 1-based and point at the opening quote of the value. In "  - trigger: \":sig\""
    // the quote is at column 14, and in the triggers list the second quote is at column 22. The
    // second a.yml bullet finds the second definition in that file.
    for (const Expected& e :
         {Expected{3, "a.yml", 2, 14}, Expected{4, "a.yml", 4, 22}, Expected{5, "b.yml", 2, 12}}) {
        const auto location = duplicateReportLocation(dir.path(), report, e.reportLine);
        ASSERT_TRUE(location.has_value()) << e.reportLine;
        EXPECT_EQ(location->file, dir.filePath(QString::fromLatin1(e.file)));
        EXPECT_EQ(location->line, e.line) << e.reportLine;
        EXPECT_EQ(location->column, e.column) << e.reportLine;
    }
    // The title, the blank lines and the "Trigger ... appears in:" heading name no file.
    for (const int other : {0, 1, 2, 6})
        EXPECT_FALSE(duplicateReportLocation(dir.path(), report, other).has_value()) << other;
    // A file that changed since the report no longer has a third definition.
    QStringList stale = report;
    stale.insert(5, QStringLiteral("  \u2022 a.yml"));
    EXPECT_FALSE(duplicateReportLocation(dir.path(), stale, 5).has_value());
}
