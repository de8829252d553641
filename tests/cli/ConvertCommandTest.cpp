/*
 * Runs the convert command on small import files from other text expanders and checks the YAML it
 * prints. The header helper rebuilds the fixed preamble expected before the match list, with the
 * singular wording for one match and the path in native separators. Switches come from the command
 * line first and then from an INI file passed with --settings. Reading and format errors are
 * expected on stderr with exit 1, and argument mistakes exit 2.
 */
#include "CliRun.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using mw::test::runCli;
using mw::test::TempDir;

namespace {
QByteArray header(int count, const QString& path) {
    return (count == 1 ? QByteArray("# Converted 1 match from file:\n")
                       : "# Converted " + QByteArray::number(count) + " matches from file:\n") +
           "# " + QDir::toNativeSeparators(path).toUtf8() +
           "\n# After review save as YML match file\n---\nmatches:\n";
}
} // namespace

TEST(CliConvert, SwitchesComeFromTheCommandLineThenTheSettingsFile) {
    TempDir dir;
    // Three lines with a duplicate, in unsorted order, so both sorting and deduplication show in
    // the output.
    const QString ahk = dir.write(QStringLiteral("h.ahk"), "::b::2\r\n::a::1\r\n::b::2\r\n");
    const QString ini = dir.write(QStringLiteral("s.ini"), "[Convert]\r\nSort=0\r\nWord=1\r\n");
    const QString emptyIni = dir.write(QStringLiteral("empty.ini"), "");
    const QString ab = "  - trigger: \"a\"\n    replace: \"1\"\n";
    const QString bb = "  - trigger: \"b\"\n    replace: \"2\"\n";
    const QString w = "    word: true\n";
    const QString c = "    propagate_case: true\n";
    struct Case {
        QStringList options;
        QByteArray expected;
    };
    // With an empty settings file the output is sorted and the duplicate dropped, leaving two
    // matches. The INI's Word=1 adds word: true to each match. In the third case the command-line
    // switches override the file: word is turned off, propagate_case is added, all three lines are
    // kept and a blank separator follows each.
    const Case cases[] = {
        {{"--settings", emptyIni}, header(2, ahk) + (ab + bb).toUtf8()},
        {{"--settings", ini}, header(2, ahk) + (ab.chopped(1) + "\n" + w + bb + w).toUtf8()},
        {{"--settings", ini, "--sort", "--no-word", "--case", "--no-dedup", "--sep"},
         header(3, ahk) + (ab + c + "\n" + bb + c + "\n" + bb + c + "\n").toUtf8()},
    };
    for (const Case& cs : cases) {
        const auto result = runCli(QStringList{"convert", "--from", "ahk", ahk} + cs.options);
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        EXPECT_EQ(result.out, cs.expected) << cs.options.join(u' ').toStdString();
    }
    const auto crlf = runCli({"--crlf", "convert", "--from", "ahk", ahk, "--settings", emptyIni});
    // As elsewhere, --crlf before the command name makes the YAML lines end in CRLF.
    EXPECT_TRUE(crlf.out.endsWith("  - trigger: \"b\"\r\n    replace: \"2\"\r\n"));
}

TEST(CliConvert, FormatAndReadingErrorsGoToStandardErrorWithExitOne) {
    TempDir dir;
    struct Case {
        const char* source;
        QByteArray bytes;
        QByteArray err;
    };
    // Each case is a malformed file for one source and the exact multi-line message it should
    // produce; the beeftext message reports the record and field where reading failed, both
    // counted from 1.
    const Case cases[] = {
        {"textexpander", "a,b,c,d\n",
         "Invalid TextExpander export file\nSelected file is not correctly formatted\n"
         "It contains 4 fields but 3 are expected\n"},
        {"beeftext", "a,b,c\n\n",
         "Matchwright\nCSV reader error\nWrong number of fields.\n"
         "Record #: 2; Field #: 1 (both start from 1)\n"},
        {"abreevy8", "<abreevy8 >",
         "Invalid aBreevy8 export file\nSelected file is not correctly formatted\n"},
        {"textblaze", "{}",
         "Invalid TextBlaze export file\nUnable to find any triggers in file\n"
         "Select a TextBlaze JSON export file\n"},
    };
    for (const Case& c : cases) {
        const QString file = dir.write(QStringLiteral("in.x"), c.bytes);
        const auto result = runCli({"convert", "--from", c.source, file, "--settings",
                                    dir.write(QStringLiteral("none.ini"), "")});
        EXPECT_EQ(result.exitCode, 1) << c.source;
        EXPECT_TRUE(result.out.isEmpty()) << c.source;
        EXPECT_EQ(result.err, c.err) << c.source;
    }
    // Without --settings and with a missing input file, the error is still expected to start with
    // the Matchwright line.
    const auto missing =
        runCli({"convert", "--from", "atext", dir.filePath(QStringLiteral("no.csv"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith("Matchwright\n"));
}

TEST(CliConvert, EverySourceConverts) {
    TempDir dir;
    QByteArray aText;
    // Two aText records of 31 comma-separated fields: the first all x, the second with t in field
    // 5 and r in field 21; a single match is expected from them.
    for (int record = 0; record < 2; ++record) {
        for (int i = 1; i <= 31; ++i)
            aText += (i > 1 ? "," : "") + (record && i == 5    ? QByteArray("t")
                                           : record && i == 21 ? QByteArray("r")
                                                               : QByteArray("x"));
        aText += "\n";
    }
    struct Case {
        const char* source;
        QByteArray bytes;
    };
    // Each source gets a minimal input that the test expects to yield exactly one match with
    // trigger t and replace r.
    const Case cases[] = {
        {"ahk", "::t::r\n"},
        {"atext", aText},
        {"beeftext", "\"t\",\"r\",\"\"\n"},
        {"phraseexpander", "L,S,x,y,C\n,t,,,r\n"},
        {"textblaze", R"({"snippets":[{"shortcut":"t","text":"r","name":""}]})"},
        {"textexpander", "t,r,\n"},
        {"abreevy8", "<aBreevy8 ><a a=\"t\" d=\"L\" e=\"r\" c=\"\"/>"},
    };
    for (const Case& c : cases) {
        const QString file = dir.write(QStringLiteral("in.x"), c.bytes);
        const auto result = runCli({"convert", "--from", c.source, file, "--settings",
                                    dir.write(QStringLiteral("none.ini"), "")});
        EXPECT_EQ(result.exitCode, 0) << c.source << result.err.constData();
        EXPECT_TRUE(result.out.startsWith(header(1, file))) << c.source;
        EXPECT_TRUE(result.out.contains("  - trigger: \"t\"\n    replace: \"r\"\n")) << c.source;
    }
}

TEST(CliConvert, OnlyCrLfBecomesLineFeedUnlessCrLfIsAsked) {
    TempDir dir;
    // The replace field holds a CRLF pair, a lone CR and a trailing CR.
    const QString file = dir.write(QStringLiteral("b.csv"), "\"a\",\"x\r\ny\rz\r\",\"\"\r\n");
    const QString ini = dir.write(QStringLiteral("none.ini"), "");
    const auto lf = runCli({"convert", "--from", "beeftext", file, "--settings", ini});
    // All three are expected to stay as escapes inside the double-quoted replace, with or without
    // --crlf; only the YAML line endings change.
    EXPECT_TRUE(lf.out.endsWith("matches:\n  - trigger: \"a\"\n    replace: \"x\\r\\ny\\rz\\r\"\n"))
        << lf.out.constData();
    const auto crlf = runCli({"--crlf", "convert", "--from", "beeftext", file, "--settings", ini});
    EXPECT_TRUE(crlf.out.endsWith(
        "matches:\r\n  - trigger: \"a\"\r\n    replace: \"x\\r\\ny\\rz\\r\"\r\n"));
}

TEST(CliConvert, UsageErrorsExitTwo) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("h.ahk"), "::a::b\n");
    // Refused: no --from, an unknown source, --from without a value, no input file, two input
    // files, an unknown option, --settings without a value and --settings naming a folder.
    const QStringList cases[] = {
        {"convert", file},
        {"convert", "--from", "word", file},
        {"convert", "--from"},
        {"convert", "--from", "ahk"},
        {"convert", "--from", "ahk", file, file},
        {"convert", "--from", "ahk", file, "--bogus"},
        {"convert", "--from", "ahk", file, "--settings"},
        {"convert", "--from", "ahk", file, "--settings", dir.path()},
    };
    for (const QStringList& args : cases) {
        const auto result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(u' ').toStdString();
    }
}
