/*
 * Runs the export-csv command as its own process through runCli and checks its three outcomes. On
 * success it writes a CSV file into the --out folder and prints that file's path. Refusals exit 1
 * and leave the folder empty, and usage errors exit 2 with a message, each test building its
 * inputs in a fresh TempDir.
 */
#include "CliRun.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using mw::test::runCli;
using mw::test::TempDir;

TEST(CliExportCsv, WritesTheFileAndPrintsItsPath) {
    TempDir dir;
    const QString match =
        dir.write(QStringLiteral("m/personal.yml"),
                  "matches:\n  - trigger: a\n    replace: |\n      x\n\n      y\n");
    const QString out = dir.mkdir(QStringLiteral("out"));
    const auto result = runCli({"export-csv", match, "--out", out});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    const QString csv =
        QDir::toNativeSeparators(QDir(out).filePath(QStringLiteral("personal.csv")));
    EXPECT_EQ(result.out, csv.toUtf8() + "\n");
    // Expected bytes: a UTF-8 byte order mark, the quoted header, then one CRLF-ended row with the
    // quoted trigger and replace text and three empty fields.
    EXPECT_EQ(mw::test::readAll(csv),
              QByteArray("\xEF\xBB\xBF\"Trigger\",\"Replace\",\"Label\",\"Word\","
                         "\"Case\"\r\n\"a\",\"x \\\\n y \",,,\r\n"));
}

TEST(CliExportCsv, RefusalsExitOneAndWriteNothing) {
    TempDir dir;
    const QString out = dir.mkdir(QStringLiteral("out"));
    const QString noSection = dir.write(QStringLiteral("a.yml"), "imports: []\n");
    const auto refused = runCli({"export-csv", noSection, "--out", out});
    EXPECT_EQ(refused.exitCode, 1);
    // Both lines go to standard error: the reason, then a summary naming the current file.
    EXPECT_EQ(refused.err, "No matches section\nNo matches section found in current file\n");

    const QString broken = dir.write(QStringLiteral("b.yml"), "matches:\n  - trigger: x: y\n");
    const auto parser = runCli({"export-csv", broken, "--out", out});
    EXPECT_EQ(parser.exitCode, 1);
    EXPECT_TRUE(parser.err.startsWith("YAML parser error on loading file:\n" +
                                      QDir::toNativeSeparators(broken).toUtf8() +
                                      "\nError message with line and column number:\n(2:"));
    EXPECT_TRUE(parser.err.endsWith("\nYAML parser error encountered in current file\n"));
    // A single file's report carries no "---" separator line.
    EXPECT_FALSE(parser.err.contains("---"));
    EXPECT_TRUE(QDir(out).isEmpty());
}

TEST(CliExportCsv, UsageErrorsExitTwo) {
    TempDir dir;
    const QString match = dir.write(QStringLiteral("a.yml"), "matches:\n");
    // The cases are: no --out, no FILE, an --out folder that does not exist, and an unknown
    // option.
    const QStringList cases[] = {
        {"export-csv", match},
        {"export-csv", "--out", dir.path()},
        {"export-csv", match, "--out", dir.filePath(QStringLiteral("missing"))},
        {"export-csv", match, "--out", dir.path(), "--bogus"},
    };
    for (const QStringList& args : cases) {
        const auto result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(u' ').toStdString();
    }
}
