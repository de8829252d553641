/*
 * Generates shell completion scripts with the completion command and loads them into real shells
 * to check what they complete. runShell finds a shell on PATH and returns its standard output, or
 * nothing when the shell is absent. scriptFile saves the generated script in a temporary file
 * named after the shell. The bash test asserts the shell exists, while the fish and zsh tests skip
 * without theirs.
 */
#include "cli/CliRun.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using mw::test::runCli;
using mw::test::TempDir;

namespace {

// Runs `shell` with `args` and gives its standard output, or nothing when the shell is missing.
std::optional<QString> runShell(const QString& shell, const QStringList& args) {
    const QString program = QStandardPaths::findExecutable(shell);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, args);
    process.waitForFinished(20000);
    // A failing shell command is reported, but its output is still returned so the caller's
    // comparison shows what was printed.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString scriptFile(const TempDir& dir, const char* shell) {
    const auto result = runCli({u"completion"_s, QString::fromLatin1(shell)});
    EXPECT_EQ(result.exitCode, 0);
    return dir.write(QString::fromLatin1(shell), result.out);
}

} // namespace

TEST(CliCompletion, BashCompletesCommandsOptionsAndChoices) {
    TempDir dir;
    const QString script = scriptFile(dir, "bash");
    const struct {
        QString words;
        QString expected;
    } cases[] = {
        {u"matchwright-cli so"_s, u"sort"_s},
        {u"matchwright-cli --ver"_s, u"--version"_s},
        {u"matchwright-cli check --r"_s, u"--recursive"_s},
        {u"matchwright-cli --crlf convert --from a"_s, u"ahk atext abreevy8"_s},
        {u"matchwright-cli convert --no-so"_s, u"--no-sort"_s},
        {u"matchwright-cli completion z"_s, u"zsh"_s},
    };
    for (const auto& c : cases) {
        // The words string is spliced into a bash array, COMP_CWORD points at its last word, and
        // the completion function's COMPREPLY is printed space-separated; for example "--from a"
        // should yield the three sources starting with a.
        const QString call =
            u"source '%1'; COMP_WORDS=(%2); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
            "_matchwright_cli; echo \"${COMPREPLY[*]}\""_s.arg(script, c.words);
        const auto out = runShell(u"bash"_s, {u"-c"_s, call});
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->trimmed(), c.expected) << c.words.toStdString();
    }
}

TEST(CliCompletion, FishCompletesCommandsAndChoices) {
    TempDir dir;
    const QString script = scriptFile(dir, "fish");
    const auto out = runShell(
        u"fish"_s, {u"-c"_s, u"source '%1'; complete -C 'matchwright-cli convert --from ab'; "
                             "complete -C 'matchwright-cli tabs-to'"_s.arg(script)});
    if (!out)
        GTEST_SKIP() << "fish is not installed";
    EXPECT_TRUE(out->startsWith(u"abreevy8\n"_s)) << out->toStdString();
    EXPECT_TRUE(out->contains(u"tabs-to-spaces\t"_s)) << out->toStdString();
}

TEST(CliCompletion, ZshScriptIsValidAndNamesEveryCommand) {
    TempDir dir;
    const QString script = scriptFile(dir, "zsh");
    // zsh -n only parses the script, so a syntax error fails the run while nothing is executed.
    if (!runShell(u"zsh"_s, {u"-n"_s, script}))
        GTEST_SKIP() << "zsh is not installed";
    const QString text = QString::fromUtf8(mw::test::readAll(script));
    EXPECT_TRUE(text.startsWith(u"#compdef matchwright-cli\n"_s));
    for (const QString& command : {u"check"_s, u"convert"_s, u"tabs-to-spaces"_s})
        EXPECT_TRUE(text.contains(u"'"_s + command + u":"_s)) << command.toStdString();
}

TEST(CliCompletion, UnknownShellIsAUsageError) {
    const auto result = runCli({u"completion"_s, u"tcsh"_s});
    // The usage message is expected to list the three supported shells.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("completion bash|zsh|fish"));
}
