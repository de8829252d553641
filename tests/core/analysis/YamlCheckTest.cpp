/*
 * Tests of runYamlCheck, which tries to load every YML file of a folder and reports each file that
 * fails, as one CRLF-separated entry closed by "---". fileCount counts the files tried.
 * yamlCheckStatus and yamlCheckCleanText build the short status and the text shown when nothing
 * failed.
 */
#include "core/analysis/YamlCheck.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace mw::analysis;
using mw::test::TempDir;

TEST(YamlCheck, ReportsFailingFilesInFolderOrderAndSkipsSubfolders) {
    TempDir dir;
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: x: y\n");
    dir.write(QStringLiteral("b.yml"), "matches:\n  - trigger: ok\n    replace: fine\n");
    dir.write(QStringLiteral("c.yml"), "# only a comment\n");
    dir.write(QStringLiteral("empty.yml"), "");
    // A broken file in a subfolder is ignored unless subfolders are asked for.
    dir.write(QStringLiteral("sub/broken.yml"), "[unclosed\n");

    const YamlCheckResult result = runYamlCheck(dir.path());
    // The four top-level files are counted, including the empty one and the comment-only one.
    EXPECT_EQ(result.fileCount, 4);
    ASSERT_EQ(result.report.count(), 2);
    // Each entry names the file path and then the parser message, with its "(line:column)"
    // position.
    EXPECT_EQ(result.report.entries()[0],
              QStringLiteral("YAML parser error on loading file:\r\n") + dir.filePath("a.yml") +
                  QStringLiteral("\r\nError message with line and column number:\r\n"
                                 "(2:14) YAML Scanner Error: mapping values are not allowed in "
                                 "this context\r\n---"));
    // The second failing file, in folder order, fails without reaching a document start.
    EXPECT_TRUE(result.report.entries()[1].contains(
        QStringLiteral("Expected document start event in YAML source")));
    EXPECT_EQ(result.report.statusLine(),
              QStringLiteral("YAML parser errors encountered in 2 match files"));
    EXPECT_EQ(yamlCheckStatus(result.report.count()),
              QStringLiteral("Parser error in 2 match files"));

    // With subfolders included, the broken file under sub/ adds a third entry.
    EXPECT_EQ(runYamlCheck(dir.path(), true).report.count(), 3);
}

TEST(YamlCheck, CleanFolderTexts) {
    TempDir dir;
    EXPECT_TRUE(runYamlCheck(dir.path()).report.isEmpty());
    // The clean text puts the folder on its own line after a CRLF.
    EXPECT_EQ(yamlCheckCleanText(QStringLiteral("/home/u/match")),
              QStringLiteral("No YAML parser errors in match files in:\r\n/home/u/match"));
    EXPECT_EQ(yamlCheckStatus(0), QStringLiteral("No errors found"));
    // One failing file is written out as "one" rather than as the digit.
    EXPECT_EQ(yamlCheckStatus(1), QStringLiteral("Parser error in one match file"));
}
