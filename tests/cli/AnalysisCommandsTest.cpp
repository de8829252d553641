/*
 * Runs the command-line analysis commands list, browse, dups, stats and info on fixture folders
 * and temporary folders. Each test checks the exit code and the exact standard output and error.
 * Exit 0 is success, and 1 is a YAML parser error in some file while the report is still printed.
 * Exit 2 is a usage error.
 */
#include "CliRun.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using mw::test::runCli;
using mw::test::TempDir;

namespace {
// The path lies under MATCHWRIGHT_FIXTURES/analysis and is cleaned, so it compares equal to the
// folder the tool prints.
QString fixture(const char* relative) {
    return QDir::cleanPath(QStringLiteral(MATCHWRIGHT_FIXTURES "/analysis/") +
                           QString::fromUtf8(relative));
}
} // namespace

TEST(CliAnalysis, ListPrintsTheExampleInBothModes) {
    const QString folder = fixture("example");
    // --by-file groups matches under a "Match file" block per YML file, and the example's one file
    // holds one plain and one multi match.
    const auto byFile = runCli({QStringLiteral("list"), QStringLiteral("--by-file"), folder});
    EXPECT_EQ(byFile.exitCode, 0);
    EXPECT_EQ(byFile.out, "Match list sorted by YML file for folder: \n" + folder.toUtf8() +
                              "\n---\nMatch file: \nbase.yml\n---\nTrigger  = :hi\n"
                              " Replace = Hello\n   Label = Greeting\nMulti    = [:a, :b]\n"
                              " Replace = AB\n---\nMatch count: 2; YML file count: 1\n---\n");
    EXPECT_TRUE(byFile.err.isEmpty());

    // --crlf, given before the command, turns every line ending into \r\n; --kinds multi with
    // --labels without keeps only the unlabelled multi match, so the count drops to 1.
    const auto sorted = runCli({QStringLiteral("--crlf"), QStringLiteral("list"),
                                QStringLiteral("--kinds"), QStringLiteral("multi"),
                                QStringLiteral("--labels"), QStringLiteral("without"), folder});
    EXPECT_EQ(sorted.exitCode, 0);
    EXPECT_EQ(sorted.out, "Match list sorted by trigger for folder: \r\n" + folder.toUtf8() +
                              "\r\n---\r\nMulti    = [:a, :b]\r\n Replace = AB\r\n---\r\n"
                              "Match count: 1: YML file count: 1\r\n---\r\n");
}

TEST(CliAnalysis, ParserErrorsGoToStandardErrorWithExitOne) {
    TempDir dir;
    // a.yml parses and repeats a trigger, while b.yml holds only a comment, which the parser
    // rejects with the message expected in bEntry.
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: ':x'\n  - trigger: ':x'\n");
    dir.write(QStringLiteral("b.yml"), "# nothing\n");
    // The error entry on standard error is the same for every command; only the closing status
    // line that follows it differs.
    const QByteArray bEntry = "YAML parser error on loading file:\n" +
                              dir.filePath(QStringLiteral("b.yml")).toUtf8() +
                              "\nError message with line and column number:\n"
                              "(2:0) Expected document start event in YAML source\n---\n";
    struct Case {
        QStringList args;
        QByteArray outStart;
        QByteArray status;
    };
    const Case cases[] = {
        {{QStringLiteral("list")},
         "Match list sorted by trigger",
         "YAML parser error on loading file\n"},
        {{QStringLiteral("browse")},
         ":x\n:x\nFound 2 matches from 2 YML files in the active folder\n",
         "YAML parser error encountered in match file\n"},
        {{QStringLiteral("dups")},
         "DUPLICATE TRIGGER REPORT\n",
         "YAML parser error encountered in match file\n"
         "Report excludes any file affected by YAML parser error\n"},
        {{QStringLiteral("stats")},
         "Stats for active folder:\n",
         "YAML parser error encountered in match file\n"},
    };
    // Every command must still print its own report on standard output and exit 1 because of
    // b.yml.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front().toStdString());
        const auto result = runCli(c.args + QStringList{dir.path()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.startsWith(c.outStart)) << result.out.toStdString();
        EXPECT_EQ(result.err, bEntry + c.status);
    }
}

TEST(CliAnalysis, DupsAndStatsPrintTheReports) {
    const QString dups = fixture("dups");
    const auto report = runCli({QStringLiteral("dups"), dups});
    EXPECT_EQ(report.exitCode, 0);
    // A trigger repeated inside one file (:hi twice in a.yml) counts as a duplicate just as one
    // spread over files (:sig), giving 2 duplicate triggers.
    EXPECT_EQ(report.out, "DUPLICATE TRIGGER REPORT\nFolder:\n" + dups.toUtf8() +
                              "\nNumber of valid match files: 2\n\n"
                              "Trigger \":hi\" appears in:\n  \xE2\x80\xA2 a.yml\n"
                              "  \xE2\x80\xA2 a.yml\n\nTrigger \":sig\" appears in:\n"
                              "  \xE2\x80\xA2 a.yml\n  \xE2\x80\xA2 b.yml\n\nSUMMARY\n"
                              "Unique triggers: 2\nDuplicate triggers: 2\n");

    const QString stats = fixture("stats");
    const auto tree =
        runCli({QStringLiteral("stats"), QStringLiteral("--scope"), QStringLiteral("tree"), stats});
    EXPECT_EQ(tree.exitCode, 1); // broken.yml
    // The tree scope skips the packages subfolder, and the total adds up the kinds: 7 standard + 1
    // multi + 2 regex = 10.
    EXPECT_EQ(tree.out, "Stats for active folder and subfolders of:\n" + stats.toUtf8() +
                            "\nPackages subfolder has been excluded\nYML file count: 4\n"
                            "Standard trigger count: 7\nMulti trigger count: 1\n"
                            "Regex trigger count: 2\nTotal trigger count: 10\nForm count: 2\n"
                            "Script count: 1\n");
    // Without --packages the packages folder is the one inside the match folder.
    const auto packages = runCli(
        {QStringLiteral("stats"), QStringLiteral("--scope"), QStringLiteral("packages"), stats});
    EXPECT_EQ(packages.exitCode, 0);
    // The printed packages folder is the match folder with "/packages" appended.
    EXPECT_TRUE(packages.out.startsWith("Stats for packages folder:\n" + stats.toUtf8() +
                                        "/packages\nYML file count: 1\n"));
}

TEST(CliAnalysis, BrowseModesAndInfo) {
    TempDir dir;
    // The folder offers one file for each browse mode: a.yml at the top importing lib/i.yml, a
    // regex match in sub, and a package under pk.
    dir.write(QStringLiteral("a.yml"), "imports: [./lib/i.yml]\nmatches:\n  - trigger: ':a'\n"
                                       "    label: First\n");
    const QString imported =
        dir.write(QStringLiteral("lib/i.yml"), "matches:\n  - triggers: [':i', \":j\"]\n");
    dir.write(QStringLiteral("sub/s.yml"), "matches:\n  - regex: '\\d+'\n");
    dir.write(QStringLiteral("pk/p/package.yml"), "matches:\n  - trigger: ':p'\n");

    // Plain browse reads only the top-level a.yml and prints its label indented under the trigger.
    const auto flat = runCli({QStringLiteral("browse"), dir.path()});
    EXPECT_EQ(flat.out, ":a\n  First\nFound 1 matches from 1 YML file in the active folder\n");
    // --subfolders also reaches sub, lib and pk, giving 4 matches from 4 files.
    const auto deep =
        runCli({QStringLiteral("browse"), QStringLiteral("--subfolders"), dir.path()});
    EXPECT_EQ(deep.out, ":a\n  First\n:p\n[':i',\":j\"]\n\\d+\n"
                        "Found 4 matches from 4 YML files in the active folder\n");
    // --imports prints the imported file's path followed by its matches, not a.yml's.
    const auto imports =
        runCli({QStringLiteral("browse"), QStringLiteral("--imports"), dir.path()});
    EXPECT_EQ(imports.out,
              imported.toUtf8() + "\n  [':i',\":j\"]\nFound 1 matches from 1 imported YML files\n");
    // --packages with the explicit pk folder counts only package.yml.
    const auto packages = runCli({QStringLiteral("browse"), QStringLiteral("--packages"),
                                  dir.filePath(QStringLiteral("pk")), dir.path()});
    EXPECT_EQ(packages.out, ":p\nFound 1 matches from 1 packages\n");
    EXPECT_EQ(packages.exitCode, 0);

    // a.yml has a single plain trigger, so plain triggers make up 100% and the other kinds 0%.
    const auto info = runCli({QStringLiteral("info"), dir.filePath(QStringLiteral("a.yml"))});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.startsWith(
        "Filename: a.yml\nPath: " + dir.filePath(QStringLiteral("a.yml")).toUtf8() + "\n"));
    EXPECT_TRUE(info.out.endsWith("Matches with plain triggers: 1 (100%)\n"
                                  "Matches with regex triggers: 0 (0%)\n"
                                  "Matches with multi triggers: 0 (0%)\nForm count: 0\n"
                                  "Script count: 0\n---\n"));

    // An unterminated flow sequence makes info print nothing on standard output, exit 1, and name
    // the file without its folder on standard error.
    dir.write(QStringLiteral("bad.yml"), "x: [\n");
    const auto bad = runCli({QStringLiteral("info"), dir.filePath(QStringLiteral("bad.yml"))});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.startsWith("YAML parser error on loading file:\nbad.yml\n"));
    EXPECT_TRUE(bad.err.endsWith("\nYAML parser error encountered in current file\n"));
}

TEST(CliAnalysis, UsageErrorsExitTwo) {
    TempDir dir;
    const QString folder = dir.path();
    // The usage errors are a missing folder, an unknown kind or label value, --imports together
    // with --subfolders, a packages folder that does not exist, a missing folder for dups, an
    // unknown scope, the packages scope on a folder without packages, and a missing file for info.
    const QStringList cases[] = {
        {QStringLiteral("list")},
        {QStringLiteral("list"), QStringLiteral("--kinds"), QStringLiteral("std"), folder},
        {QStringLiteral("list"), QStringLiteral("--labels"), QStringLiteral("some"), folder},
        {QStringLiteral("browse"), QStringLiteral("--imports"), QStringLiteral("--subfolders"),
         folder},
        {QStringLiteral("browse"), QStringLiteral("--packages"),
         dir.filePath(QStringLiteral("none")), folder},
        {QStringLiteral("dups"), dir.filePath(QStringLiteral("none"))},
        {QStringLiteral("stats"), QStringLiteral("--scope"), QStringLiteral("all"), folder},
        {QStringLiteral("stats"), QStringLiteral("--scope"), QStringLiteral("packages"), folder},
        {QStringLiteral("info"), dir.filePath(QStringLiteral("none.yml"))},
    };
    for (const QStringList& args : cases) {
        const auto result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(u' ').toStdString();
    }
    // An empty folder is no error: list exits 0 and prints its no-matches text.
    const auto empty = runCli({QStringLiteral("list"), folder});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "No matches found\nUsing the currently selected options\n"
                         "no matches found in the active folder\n");
}
