/*
 * Tests the recover command, which lists and prints swap copies kept under the state folder.
 * SwapFixture writes four copies into matchwright/swap inside a scratch folder. It runs the
 * program with XDG_STATE_HOME pointing there and TZ set to UTC, so the listed times do not depend
 * on the machine. The copies cover a file whose disk state differs from its header, two sessions
 * keeping the same untitled tab, and one copy cut short. Listing, printing and the error cases all
 * run against that one set.
 */
#include "CliRun.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::test::runCli;
using mw::test::TempDir;

namespace {

// A swap file as the program writes it: the format line, the header, the text.
QByteArray swapFile(const QByteArray& owner, const QByteArray& text, qint64 swappedMs) {
    // The header records the text's byte count and its SHA-256 in hex, so a copy's text can be
    // checked against both.
    const QByteArray sha = QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
    // The owner is spliced in as a ready JSON member, naming either a file path or an untitled
    // tab, and it opens the header object.
    return "Matchwright swap copy 1\n{" + owner +
           ",\"baseExists\":false,\"baseSize\":0,\"baseModified\":0,\"lineBreak\":\"CRLF\","
           "\"encoding\":\"UTF-8\",\"swapped\":" +
           QByteArray::number(swappedMs) + ",\"textBytes\":" + QByteArray::number(text.size()) +
           ",\"sha256\":\"" + sha + "\"}\n" + text;
}

struct SwapFixture {
    TempDir state;
    TempDir files;
    // Default member initializers run in declaration order, so state and files must stay declared
    // before folder and base, which use them.
    QString folder = state.filePath(u"matchwright/swap"_s);
    QString base = files.write(u"base.yml"_s, "matches: []\n");

    SwapFixture() {
        // Edited while base.yml did not exist yet: it changed on disk since.
        state.write(
            u"matchwright/swap/00000000000000aa-1.swap"_s,
            swapFile("\"file\":\"" + base.toUtf8() + "\"", "matches:\r\n  - x\r\n", 1700000000000));
        state.write(u"matchwright/swap/00000000000000aa-2.swap"_s,
                    swapFile("\"untitled\":\"Untitled01\"", "first", 1700000060000));
        state.write(u"matchwright/swap/00000000000000bb-2.swap"_s,
                    swapFile("\"untitled\":\"Untitled01\"", "second", 1700000120000));
        // "cut short" is 9 bytes of text. Chopping 6 leaves 3, which the listing reports as 3 of 9
        // bytes.
        QByteArray cut = swapFile("\"untitled\":\"Untitled02\"", "cut short", 1700000180000);
        cut.chop(6);
        state.write(u"matchwright/swap/00000000000000cc-1.swap"_s, cut);
    }
    // The swapped times in the fixture are 60000 ms apart, so under UTC the listed times step by
    // exactly one minute.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_STATE_HOME"_s, state.path());
        env.insert(u"TZ"_s, u"UTC"_s);
        return env;
    }
    mw::test::CliResult run(const QStringList& args) const {
        return runCli(args, {}, environment());
    }
};

} // namespace

TEST(RecoverCommand, ListsEveryCopyOldestFirst) {
    const SwapFixture fixture;
    const auto result = fixture.run({u"recover"_s, u"--list"_s});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Each listed line is tab-separated: owner, time, text size, swap path, and a note when there
    // is one.
    const QString swap = fixture.folder + u'/';
    const QStringList expected = {
        fixture.base + u"\t2023-11-14 22:13:20\t17\t"_s + swap +
            u"00000000000000aa-1.swap\tchanged on disk since"_s,
        u"Untitled01\t2023-11-14 22:14:20\t5\t"_s + swap + u"00000000000000aa-2.swap"_s,
        u"Untitled01\t2023-11-14 22:15:20\t6\t"_s + swap + u"00000000000000bb-2.swap"_s,
        // An unreadable copy shows its file's own time and size.
        u"00000000000000cc-1.swap\t"_s,
    };
    const QStringList lines = QString::fromUtf8(result.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << result.out.toStdString();
    // Only the first three lines are fully fixed. The fourth depends on when the test wrote the
    // file, so only its start and end are checked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString());
    EXPECT_TRUE(lines[3].startsWith(expected[3]));
    EXPECT_TRUE(lines[3].endsWith(u"unreadable: truncated swap copy (3 of 9 bytes of text)"_s))
        << lines[3].toStdString();

    // With a state folder that holds no swap folder, listing prints nothing and still exits 0.
    TempDir empty;
    QProcessEnvironment env = fixture.environment();
    env.insert(u"XDG_STATE_HOME"_s, empty.path());
    const auto none = runCli({u"recover"_s, u"--list"_s}, {}, env);
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.out.isEmpty());
}

TEST(RecoverCommand, PrintsTheKeptTextUnchanged) {
    const SwapFixture fixture;
    // A copy can be named in three ways: by the base file's path, by an untitled name matched
    // regardless of letter case, or by a swap file's path. The text comes back byte for byte, CR
    // LF included.
    const struct {
        QStringList args;
        QByteArray text;
    } cases[] = {
        {{u"recover"_s, fixture.base, u"--print"_s}, "matches:\r\n  - x\r\n"},
        {{u"recover"_s, u"--print"_s, u"untitled01"_s}, "second"},
        {{u"recover"_s, fixture.folder + u"/00000000000000aa-2.swap"_s, u"--print"_s}, "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const auto result = fixture.run(c.args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, c.text);
    }
    // Two sessions kept Untitled01: the newest is printed, the other is named.
    const auto result = fixture.run({u"recover"_s, u"Untitled01"_s, u"--print"_s});
    // bb-2 was swapped later than aa-2, so "second" is printed and aa-2 is the copy named on
    // standard error.
    EXPECT_TRUE(result.err.contains("00000000000000aa-2.swap")) << result.err.toStdString();
}

TEST(RecoverCommand, NothingToPrintAndUsageErrors) {
    const SwapFixture fixture;
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{u"recover"_s, u"Untitled09"_s, u"--print"_s}, 1, "no swap copy of Untitled09"},
        {{u"recover"_s, fixture.folder + u"/00000000000000cc-1.swap"_s, u"--print"_s},
         1,
         "truncated swap copy"},
        {{u"recover"_s}, 2, "recover --list"},
        {{u"recover"_s, u"--list"_s, u"x"_s}, 2, "recover --list"},
        {{u"recover"_s, u"x"_s, u"y"_s, u"--print"_s}, 2, "recover --list"},
        {{u"recover"_s, u"--list"_s, u"--all"_s}, 2, "unknown option --all"},
    };
    // The exit 1 cases are an unknown untitled name and a truncated copy. The exit 2 cases are
    // recover alone, --list with a name, two names, and an unknown option. No case may write to
    // standard output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const auto result = fixture.run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}
