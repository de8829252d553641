/*
 * Checks how programs are started. RunProcess returns the started program's id, or 0 when it
 * cannot start, and with wait set it returns only after the program ends. runAndCapture passes
 * arguments without a shell and collects the exit code and UTF-8 stdout and stderr. It returns an
 * error message when the program is missing, dies from a signal or outlives the time limit in
 * milliseconds.
 */
#include "core/platform/Process.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::platform;
using mw::test::TempDir;

TEST(RunProcess, AMissingProgramGivesZeroWithAndWithoutWaiting) {
    for (const bool wait : {true, false})
        EXPECT_EQ(RunProcess(u"/nonexistent/matchwright-no-such-program"_s, {}, false, wait), 0u)
            << wait;
    // A bare name is looked up on PATH, and a name not found there also gives 0.
    EXPECT_EQ(RunProcess(u"matchwright-no-such-program-on-path"_s, {}, false, true), 0u);
}

TEST(RunProcess, StartedProgramGivesItsId) {
    for (const bool wait : {true, false})
        EXPECT_NE(RunProcess(u"/bin/true"_s, {}, false, wait), 0u) << wait;
}

TEST(RunProcess, WaitingReturnsAfterTheProgramEnded) {
    TempDir dir;
    const QString marker = dir.filePath(u"done"_s);
    // The marker only appears after a pause, so it exists on return only if the call waited.
    const quint32 pid =
        RunProcess(u"/bin/sh"_s, {u"-c"_s, u"sleep 0.3; : > \"$0\""_s, marker}, false, true);
    EXPECT_NE(pid, 0u);
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST(RunAndCapture, PassesArgumentsUntouchedAndReadsUtf8Output) {
    const auto result =
        runAndCapture(u"printf"_s, {u"%s|"_s, u"a b"_s, u"$HOME;*"_s, u"Grüße €"_s}, 10000);
    ASSERT_TRUE(result.has_value()) << result.error().toStdString();
    EXPECT_EQ(result->exitCode, 0);
    EXPECT_EQ(result->stdoutText, u"a b|$HOME;*|Grüße €|"_s);
    EXPECT_EQ(result->stderrText, QString());
}

TEST(RunAndCapture, ReportsExitCodeAndErrorOutput) {
    const auto result =
        runAndCapture(u"/bin/sh"_s, {u"-c"_s, u"echo out; echo bad >&2; exit 3"_s}, 10000);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->exitCode, 3);
    EXPECT_EQ(result->stdoutText, u"out\n"_s);
    EXPECT_EQ(result->stderrText, u"bad\n"_s);
}

TEST(RunAndCapture, FailuresAreErrorsWithAMessage) {
    const auto missing = runAndCapture(u"/nonexistent/matchwright-cli"_s, {}, 10000);
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().contains(u"/nonexistent/matchwright-cli"_s));

    // The shell kills itself with SIGSEGV, and a death by signal is an error rather than an exit
    // code.
    const auto crashed = runAndCapture(u"/bin/sh"_s, {u"-c"_s, u"kill -SEGV $$"_s}, 10000);
    EXPECT_FALSE(crashed.has_value());
}

TEST(RunAndCapture, AHungProgramIsStoppedAtTheTimeLimit) {
    const auto result = runAndCapture(u"sleep"_s, {u"30"_s}, 200);
    ASSERT_FALSE(result.has_value());
    // The error names the limit in milliseconds.
    EXPECT_TRUE(result.error().contains(u"200 ms"_s)) << result.error().toStdString();
}
