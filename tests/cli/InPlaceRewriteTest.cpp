/*
 * Checks the in-place modes shared by the rewriting commands in kCommands. Without a mode a
 * command prints its rewrite. With --check it prints a diff of what would change and exits 1
 * without touching the file. With --write it replaces the file with the printed text less its
 * header lines and reports "rewrote PATH". The tests also check that a write keeps line ends, byte
 * order marks, UTF-16 and permissions, and that a file that cannot be rewritten stays as it was
 * while the other FILEs are written. Usage errors exit 2.
 */
#include "cli/CliRun.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace mw::test {
namespace {

// A match file every rewrite changes: flat items, no blank lines, keys out of the default order.
const QByteArray kUnformatted = "matches:\n- trigger: b\n  replace: B\n- replace: A\n"
                                "  trigger: a\n";

struct Command {
    QStringList args; // the command and its options, FILEs follow
};

// One entry per rewriting command. tabs-to-spaces carries its --tab-size option, so every entry
// takes FILEs and a mode appended the same way.
const Command kCommands[] = {
    {{QStringLiteral("sort")}},
    {{QStringLiteral("word")}},
    {{QStringLiteral("case")}},
    {{QStringLiteral("reorder")}},
    {{QStringLiteral("indent")}},
    {{QStringLiteral("flatten")}},
    {{QStringLiteral("tabs-to-spaces"), QStringLiteral("--tab-size"), QStringLiteral("2")}},
};

// Drops the leading lines a printed copy starts with, those beginning with # or equal to ---, and
// stops at the first other line so comments lower down stay. Example: "# a\n---\nmatches:\n"
// splits into "# a", "---", "matches:" and "", loses the first two and joins back to "matches:\n".
QByteArray withoutHeader(const QByteArray& printed) {
    QList<QByteArray> lines = printed.split('\n');
    while (!lines.isEmpty() && (lines.front().startsWith('#') || lines.front() == "---"))
        lines.removeFirst();
    return lines.join('\n');
}

TEST(InPlaceRewrite, CheckShowsTheChangeWriteMakesItAndBothAgreeAfterwards) {
    for (const Command& command : kCommands) {
        const std::string name = command.args.front().toStdString();
        TempDir dir;
        // kUnformatted holds no tab, so tabs-to-spaces gets a tab-indented file instead; each
        // command needs something to change for the --check exit of 1 below.
        const QByteArray original =
            command.args.front() == QStringLiteral("tabs-to-spaces") ? "a:\n\t- b\n" : kUnformatted;
        const QString file = dir.write(QStringLiteral("m.yml"), original);
        // The plain printed run comes first, and its output is what --write must later put in the
        // file.
        const CliResult printed = runCli(QStringList(command.args) << file);
        ASSERT_EQ(printed.exitCode, 0) << name << printed.err.toStdString();

        const CliResult check =
            runCli(QStringList(command.args) << QStringLiteral("--check") << file);
        EXPECT_EQ(check.exitCode, 1) << name << check.err.toStdString();
        EXPECT_TRUE(
            check.out.startsWith("--- " + file.toUtf8() + "\n+++ " + file.toUtf8() + "\n@@ -1"))
            << name << check.out.toStdString();
        EXPECT_EQ(readAll(file), original) << name << ": --check wrote the file";

        const CliResult write =
            runCli(QStringList(command.args) << QStringLiteral("--write") << file);
        EXPECT_EQ(write.exitCode, 0) << name << write.err.toStdString();
        EXPECT_EQ(write.out, "rewrote " + file.toUtf8() + "\n") << name;
        // The file now holds what printing gives, without the lines describing the copy.
        EXPECT_EQ(readAll(file), withoutHeader(printed.out)) << name;

        // A --check after the write finds nothing: rewriting a rewritten file gives the same text.
        const CliResult again =
            runCli(QStringList(command.args) << QStringLiteral("--check") << file);
        EXPECT_EQ(again.exitCode, 0) << name << again.out.toStdString();
        EXPECT_TRUE(again.out.isEmpty()) << name;
    }
}

TEST(InPlaceRewrite, WriteKeepsLineEndsEncodingAndPermissions) {
    TempDir dir;
    const QString crlf = dir.write(QStringLiteral("crlf.yml"),
                                   "matches:\r\n- trigger: a\r\n  replace: \xC3\xA9\r\n");
    const QString bom =
        dir.write(QStringLiteral("bom.yml"), "\xEF\xBB\xBFmatches:\n- trigger: a\n  replace: b\n");
    // UTF-16LE by hand: after the FF FE mark each character adds its low byte and a zero byte,
    // which holds only because the text is all ASCII.
    QByteArray utf16Bytes("\xFF\xFE");
    for (const QChar c : QStringLiteral("matches:\n- trigger: a\n  replace: b\n"))
        utf16Bytes.append(static_cast<char>(c.unicode())).append('\0');
    const QString utf16 = dir.write(QStringLiteral("utf16.yml"), utf16Bytes);
    // An unusual mode, owner read-write and group read, so a write that reset permissions would
    // show.
    QFile::setPermissions(crlf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(crlf);
    const CliResult result =
        runCli({QStringLiteral("indent"), QStringLiteral("--write"), crlf, bom, utf16});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Indent adds a blank line after matches: and two spaces before each item, keeps CRLF, and
    // quotes the non-ASCII replacement.
    EXPECT_EQ(readAll(crlf),
              QByteArray("matches:\r\n\r\n  - trigger: a\r\n    replace: \"\xC3\xA9\"\r\n"));
    EXPECT_EQ(readAll(bom), QByteArray("\xEF\xBB\xBFmatches:\n\n  - trigger: a\n    replace: b\n"));
    EXPECT_EQ(QFile::permissions(crlf), permissions);
    QByteArray utf16Expected("\xFF\xFE");
    for (const QChar c : QStringLiteral("matches:\n\n  - trigger: a\n    replace: b\n"))
        utf16Expected.append(static_cast<char>(c.unicode())).append('\0');
    EXPECT_EQ(readAll(utf16), utf16Expected);
}

// Each FILE stands alone: one that cannot be rewritten stays byte for byte as it was, the others
// are written, and the exit code reports the failure.
TEST(InPlaceRewrite, AFileThatCannotBeRewrittenIsLeftUntouched) {
    TempDir dir;
    const QByteArray commented = "# why\nmatches:\n- trigger: a\n  replace: b\n";
    const QByteArray broken = "matches:\n- trigger: [a\n";
    const QByteArray twoDocuments = "matches:\n- trigger: a\n---\nmatches: []\n";
    const struct {
        const char* name;
        const char* command;
        QString file;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"a comment the rewrite drops", "sort", dir.write(QStringLiteral("c.yml"), commented),
         commented, "cannot be rewritten: the rewrite drops comments (line 1: # why)"},
        {"a document the rewrite does not read", "indent",
         dir.write(QStringLiteral("d.yml"), twoDocuments), twoDocuments,
         "cannot be rewritten: the file holds more than one document"},
        {"a file that does not load", "indent", dir.write(QStringLiteral("b.yml"), broken), broken,
         "cannot be rewritten:\nYAML parser error on loading file:"},
        // No room in the name for the temporary file written beside it: the write itself fails,
        // whoever runs the test.
        {"a failing write", "indent",
         dir.write(QString(250, u'w') + QStringLiteral(".yml"), kUnformatted), kUnformatted,
         "not written: "},
    };
    // Named after each failing file in the same run, so its being rewritten proves one failure
    // does not stop the others.
    const QString good = dir.write(QStringLiteral("good.yml"), kUnformatted);
    for (const auto& c : cases) {
        const CliResult result =
            runCli({QString::fromLatin1(c.command), QStringLiteral("--write"), c.file, good});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_TRUE(result.err.contains(c.message)) << c.name << ": " << result.err.toStdString();
        EXPECT_EQ(readAll(c.file), c.bytes) << c.name;
        EXPECT_NE(readAll(good), kUnformatted) << c.name << ": the good file was not written";
        // Puts the unformatted text back so the next case can see the good file rewritten again.
        dir.write(QStringLiteral("good.yml"), kUnformatted);
    }
}

// The pre-commit hook's command on a commented file: the comments stay where they were, in the
// file's own line ends; a second run finds nothing to change.
TEST(InPlaceRewrite, IndentAndFlattenKeepComments) {
    TempDir dir;
    // CRLF line ends, a file comment, a comment before the item and one at the end of a line.
    const QByteArray commented = "# Greetings\r\nmatches:\r\n# hello\r\n- trigger: hi  # short\r\n"
                                 "  replace: Hello\r\n";
    // Indent moves the item's comment in with the item, flatten leaves both at the left margin,
    // and both add the blank line after matches:.
    const struct {
        const char* command;
        QByteArray expected;
    } cases[] = {
        {"indent", "# Greetings\r\nmatches:\r\n\r\n  # hello\r\n  - trigger: hi  # short\r\n"
                   "    replace: Hello\r\n"},
        {"flatten", "# Greetings\r\nmatches:\r\n\r\n# hello\r\n- trigger: hi  # short\r\n"
                    "  replace: Hello\r\n"},
    };
    for (const auto& c : cases) {
        const QString file = dir.write(QStringLiteral("m.yml"), commented);
        const QString command = QString::fromLatin1(c.command);
        const CliResult write = runCli({command, QStringLiteral("--write"), file});
        EXPECT_EQ(write.exitCode, 0) << c.command << write.err.toStdString();
        EXPECT_EQ(readAll(file), c.expected) << c.command;
        const CliResult again = runCli({command, QStringLiteral("--check"), file});
        EXPECT_EQ(again.exitCode, 0) << c.command << again.out.toStdString();
        // The printed copy still leaves comments out, as its header says.
        const CliResult printed = runCli({command, file});
        EXPECT_TRUE(printed.out.contains("# Comments preceded by # have been excluded"));
        EXPECT_FALSE(printed.out.contains("# hello")) << c.command;
    }
}

TEST(InPlaceRewrite, UsageErrors) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("m.yml"), kUnformatted);
    // The cases are: --write with --check, --write without FILE, two FILEs with neither mode, and
    // --check on a missing file.
    const QStringList cases[] = {
        {QStringLiteral("indent"), QStringLiteral("--write"), QStringLiteral("--check"), file},
        {QStringLiteral("sort"), QStringLiteral("--write")},
        {QStringLiteral("word"), file, file},
        {QStringLiteral("reorder"), QStringLiteral("--check"),
         dir.filePath(QStringLiteral("no.yml"))},
    };
    for (const QStringList& args : cases) {
        const CliResult result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        // No usage error touches the file given.
        EXPECT_EQ(readAll(file), kUnformatted);
    }
}

} // namespace
} // namespace mw::test
