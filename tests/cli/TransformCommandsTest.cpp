/*
 * Runs the rewriting commands (sort, word, case, reorder, flatten, indent) and tabs-to-spaces as
 * child processes on scratch files, and compares what they print. A rewrite prints the new text
 * after leading lines starting with #, which afterHeader strips so the tests compare only the
 * body. Further tests check that rewrites keep a closing literal block, emoji and a quoted matches
 * key. They also check that UTF-16 files with a byte order mark are read like their UTF-8 text,
 * that sort reads an ini file, and that failures give exit 1 and usage errors exit 2.
 */
#include "cli/CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace mw::test {
namespace {

// Two matches out of trigger order, the second with a label, so sort, reorder and the key-adding
// commands each change something visible.
const QByteArray kMatches = "matches:\n  - trigger: b\n    replace: B\n  - trigger: a\n"
                            "    label: L\n    replace: A\n";

// Drops # lines only at the very top; a # later in the body stays. Splitting and joining on LF
// keeps the body's breaks, so "# h\nmatches:\n" becomes "matches:\n".
QByteArray afterHeader(const QByteArray& out) {
    QList<QByteArray> lines = out.split('\n');
    while (!lines.isEmpty() && lines.front().startsWith('#'))
        lines.removeFirst();
    return lines.join('\n');
}

TEST(TransformCommands, EachPrintsTheNewTabsText) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("m.yml"), kMatches);
    // In the expected bodies, sort moves a ahead of b and starts with a document marker, and word
    // and case add their key to each match and quote the values. Flatten drops the two-space
    // indent of the list items, while indent keeps it.
    const struct {
        QStringList args;
        QByteArray body;
    } cases[] = {
        {{QStringLiteral("sort"), file},
         "---\nmatches:\n\n  - trigger: a\n    label: L\n    replace: A\n\n  - trigger: b\n"
         "    replace: B\n\n"},
        {{QStringLiteral("word"), file},
         "matches:\n\n  - trigger: b\n    word: true\n    replace: \"B\"\n\n  - trigger: a\n"
         "    word: true\n    replace: \"A\"\n    label: \"L\"\n"},
        {{QStringLiteral("case"), file},
         "matches:\n\n  - trigger: b\n    propagate_case: true\n    replace: \"B\"\n\n"
         "  - trigger: a\n    propagate_case: true\n    replace: \"A\"\n    label: \"L\"\n"},
        {{QStringLiteral("reorder"), file, QStringLiteral("--order"),
          QStringLiteral("replace,label,search_terms,word/left_word/right_word,propagate_case,"
                         "uppercase_style,force_mode")},
         "---\nmatches:\n  - trigger: b\n    replace: \"B\"\n\n  - trigger: a\n"
         "    replace: \"A\"\n    label: \"L\"\n"},
        {{QStringLiteral("flatten"), file},
         "matches:\n\n- trigger: b\n  replace: B\n\n- trigger: a\n  label: L\n  replace: A\n"},
        {{QStringLiteral("indent"), file},
         "matches:\n\n  - trigger: b\n    replace: B\n\n  - trigger: a\n    label: L\n"
         "    replace: A\n"},
    };
    for (const auto& c : cases) {
        const CliResult result = runCli(c.args);
        // The command name is streamed so a failure shows which case broke.
        EXPECT_EQ(result.exitCode, 0) << c.args.front().toStdString() << result.err.toStdString();
        EXPECT_EQ(afterHeader(result.out), c.body) << c.args.front().toStdString();
    }
}

TEST(TransformCommands, RewritesKeepTheLastLineBreakEmojiAndAQuotedMatchesKey) {
    TempDir dir;
    // The second match's replace is a literal block that ends the file, and the matches key itself
    // is quoted.
    const QString file =
        dir.write(QStringLiteral("m.yml"),
                  "\"matches\":\n  - trigger: \":joy\"\n    replace: \xF0\x9F\x98\x82\n"
                  "  - trigger: \":sig\"\n    replace: |\n      All the best,\n"
                  "      John\n");
    for (const char* command : {"word", "case", "reorder", "indent", "flatten"}) {
        const CliResult result = runCli({QString::fromLatin1(command), file});
        EXPECT_EQ(result.exitCode, 0) << command << result.err.toStdString();
        // The block's last line and its final line break must survive every rewrite.
        EXPECT_TRUE(result.out.endsWith(" John\n")) << command << result.out.toStdString();
        // The emoji has to come out as quoted UTF-8 bytes, not as a \U escape.
        EXPECT_TRUE(result.out.contains("\"\xF0\x9F\x98\x82\"")) << command;
        EXPECT_FALSE(result.out.contains("\\U")) << command;
    }
}

// A UTF-16 file with a byte order mark is read as the YAML check reads it: every rewrite gives
// the same text as for the file in UTF-8.
TEST(TransformCommands, Utf16FilesAreRewrittenLikeTheirUtf8Text) {
    TempDir dir;
    // Turns the replace value A into a non-ASCII character, so decoding the UTF-16 files as single
    // bytes would give different text.
    const QString text =
        QString::fromUtf8(kMatches).replace(QStringLiteral("A\n"), QStringLiteral("\u00C4\n"));
    const QString utf8 = dir.write(QStringLiteral("u8.yml"), text.toUtf8());
    // Each file opens with its byte order mark: FF FE for little endian and FE FF for big endian.
    QByteArray little("\xFF\xFE"), big("\xFE\xFF");
    // Every character here is one UTF-16 code unit, so splitting it into low and high bytes yields
    // the file in either byte order.
    for (const QChar c : text) {
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        const char hi = static_cast<char>(c.unicode() >> 8);
        little.append(lo).append(hi);
        big.append(hi).append(lo);
    }
    const QString files[] = {dir.write(QStringLiteral("le.yml"), little),
                             dir.write(QStringLiteral("be.yml"), big)};
    for (const char* command : {"word", "case", "reorder", "indent", "flatten", "sort"}) {
        // The UTF-8 run gives the expected output, and both UTF-16 runs must match it once the
        // headers are stripped.
        const CliResult expected = runCli({QString::fromLatin1(command), utf8});
        ASSERT_EQ(expected.exitCode, 0) << command;
        for (const QString& file : files) {
            const CliResult result = runCli({QString::fromLatin1(command), file});
            EXPECT_EQ(result.exitCode, 0) << command << result.err.toStdString();
            EXPECT_EQ(afterHeader(result.out), afterHeader(expected.out)) << command;
        }
    }
}

TEST(TransformCommands, SortReadsTheSettingsFile) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("m.yml"), "matches:\n- regex: a\n- trigger: z\n");
    // SortTypes=1 under [Yaml] makes sort put the trigger match before the regex match, so z ends
    // up ahead of a.
    const QString ini = dir.write(QStringLiteral("s.ini"), "[Yaml]\r\nSortTypes=1\r\n");
    const CliResult grouped =
        runCli({QStringLiteral("sort"), file, QStringLiteral("--settings"), ini});
    EXPECT_EQ(grouped.exitCode, 0);
    EXPECT_TRUE(grouped.out.endsWith("- trigger: z\n\n- regex: a\n\n"))
        << grouped.out.toStdString();
}

TEST(TransformCommands, FailuresGoToStandardErrorWithExitCode1) {
    TempDir dir;
    const QString noMatches = dir.write(QStringLiteral("n.yml"), "imports: []\n");
    const QString broken = dir.write(QStringLiteral("b.yml"), "matches:\n  - trigger: [a\n");
    // Each of these four treats a file without a matches section as a failure: exit 1, nothing on
    // standard output, and the message on standard error.
    for (const char* command : {"sort", "word", "case", "reorder"}) {
        const CliResult result = runCli({QString::fromLatin1(command), noMatches});
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.contains("No matches section found in current file")) << command;
    }
    const CliResult flatten = runCli({QStringLiteral("flatten"), broken});
    EXPECT_EQ(flatten.exitCode, 1);
    // The parser's own message sits between a fixed first line and a closing --- line that carries
    // the indentation note.
    EXPECT_TRUE(flatten.err.startsWith("YAML parser error on loading file:\n"));
    EXPECT_TRUE(flatten.err.endsWith("---\nYAML parser error encountered on file indentation\n"))
        << flatten.err.toStdString();
}

TEST(TransformCommands, UsageErrors) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("m.yml"), kMatches);
    // Calling word with no file, indent on a missing file, a shorter --order list than the full
    // one above, and a tab size of 0 are all usage errors.
    EXPECT_EQ(runCli({QStringLiteral("word")}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("indent"), dir.filePath(QStringLiteral("none.yml"))}).exitCode,
              2);
    EXPECT_EQ(runCli({QStringLiteral("reorder"), file, QStringLiteral("--order"),
                      QStringLiteral("label,replace")})
                  .exitCode,
              2);
    EXPECT_EQ(runCli({QStringLiteral("tabs-to-spaces"), QStringLiteral("--tab-size"),
                      QStringLiteral("0"), file})
                  .exitCode,
              2);
}

TEST(TabsToSpacesCommand, ExpandsEveryTab) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("t.txt"), "a\tb\n\tc\n");
    // A tab moves to the next tab stop, not a fixed width. At size 4, "a\tb" gets three spaces and
    // a leading tab gets four; at size 2 they get one and two.
    const CliResult four = runCli({QStringLiteral("tabs-to-spaces"), file});
    EXPECT_EQ(four.exitCode, 0);
    EXPECT_EQ(four.out, "a   b\n    c\n");
    const CliResult two = runCli({QStringLiteral("tabs-to-spaces"), QStringLiteral("--tab-size"),
                                  QStringLiteral("2"), file});
    EXPECT_EQ(two.out, "a b\n  c\n");
}

} // namespace
} // namespace mw::test
