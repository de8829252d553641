/*
 * Exercises the check command, which loads the YAML match files of a folder, together with help,
 * version and the four escape-conversion filters. A clean folder is expected to print a fixed
 * message with exit 0. Broken files produce a per-file report and a closing status line with exit
 * 1, and argument mistakes exit 2.
 */
#include "CliRun.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using mw::test::runCli;
using mw::test::TempDir;

TEST(CliCheck, CleanFolderExitsZeroWithTheCleanText) {
    TempDir dir;
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: a\n    replace: b\n");
    // The trailing slash on the argument is not expected in the printed folder path.
    const auto result = runCli({QStringLiteral("check"), dir.path() + QStringLiteral("/")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out,
              "No YAML parser errors in match files in:\n" + dir.path().toUtf8() + "\n");
}

TEST(CliCheck, BrokenFilesExitOneWithReportAndStatusLine) {
    TempDir dir;
    // A file holding only a comment is reported as broken, with the parser's position and message.
    dir.write(QStringLiteral("a.yml"), "# nothing\n");
    dir.write(QStringLiteral("sub/b.yml"), "matches:\n  - trigger: x: y\n");
    const QByteArray folder = dir.path().toUtf8();

    // Without --recursive the broken file in sub is not read, so only a.yml is reported and the
    // status line uses the singular form.
    const auto flat = runCli({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(flat.exitCode, 1);
    EXPECT_EQ(flat.out, "YAML parser error on loading file:\n" + folder +
                            "/a.yml\nError message with line and column number:\n"
                            "(2:0) Expected document start event in YAML source\n---\n"
                            "YAML parser error encountered in match file\n");

    const auto tree = runCli({QStringLiteral("--crlf"), QStringLiteral("check"),
                              QStringLiteral("--recursive"), dir.path()});
    EXPECT_EQ(tree.exitCode, 1);
    EXPECT_TRUE(tree.out.contains("/sub/b.yml\r\n"));
    // With --recursive both files count, the status line switches to the plural with the count,
    // and --crlf turns every line ending into CRLF.
    EXPECT_TRUE(tree.out.endsWith("---\r\nYAML parser errors encountered in 2 match files\r\n"));
}

TEST(CliCheck, UsageErrorsExitTwo) {
    TempDir dir;
    // Covered: no folder, a missing folder, an unknown option, an unknown command and no arguments
    // at all.
    const QStringList cases[] = {
        {QStringLiteral("check")},
        {QStringLiteral("check"), dir.filePath(QStringLiteral("missing"))},
        {QStringLiteral("check"), QStringLiteral("--bogus"), dir.path()},
        {QStringLiteral("no-such-command")},
        {},
    };
    for (const QStringList& args : cases) {
        const auto result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(u' ').toStdString();
    }
}

TEST(CliCheck, PackageHubCorpusReportsOnlyTheCommentOnlyFiles) {
    const QString hub = QStringLiteral(MATCHWRIGHT_CORPUS "/espanso-hub");
    // The corpus is optional; without it the test is skipped rather than failed.
    if (!QDir(hub).exists())
        GTEST_SKIP() << "corpus not present";
    const auto result = runCli({QStringLiteral("check"), QStringLiteral("--recursive"), hub});
    EXPECT_EQ(result.exitCode, 1);
    // Exactly three files are expected to fail, all comment-only and all under medical-docs
    // package versions.
    EXPECT_EQ(result.out.count("Expected document start event in YAML source"), 3);
    EXPECT_EQ(result.out.count("/packages/medical-docs/0.1."), 3);
    EXPECT_TRUE(result.out.endsWith("YAML parser errors encountered in 3 match files\n"));
}

TEST(CliMisc, HelpAndVersion) {
    const auto help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("check [--recursive] FOLDER"));
    const auto version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("matchwright-cli "));
}

TEST(CliMisc, EscapeConversionsFilterStandardInput) {
    struct Row {
        const char* command;
        QByteArray input;
        QByteArray output;
    };
    // Each row feeds bytes on standard input and compares standard output exactly. A malformed
    // escape such as \xZZ is passed through unchanged, and text-to-unicode also escapes CR and LF.
    const Row rows[] = {
        {"text-to-hex", "caf\xC3\xA9 au\n", "caf\\xE9  au\n"},
        {"text-to-unicode", "\xC3\xA9\r\n", "\\u00e9\\u000d\\u000a"},
        {"hex-to-text", "\\xE9 \\xZZ", "\xC3\xA9 \\xZZ"},
        {"unicode-to-text", "\\u20AC\\U0001F600", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    for (const Row& row : rows) {
        const auto result = runCli({QString::fromUtf8(row.command)}, row.input);
        EXPECT_EQ(result.exitCode, 0) << row.command;
        EXPECT_EQ(result.out, row.output) << row.command;
    }
}
