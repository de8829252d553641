/*
 * Runs a stub executable through platform::runBounded and checks the results against the espanso
 * helpers that build command words, output text and failure messages. Each test writes a shell
 * script as the stub, finds it through the machine search, and then checks how the run ended. The
 * cases cover normal exits, a timeout, the output cap, cancellation and a program that cannot
 * start. runFailureMessage is expected to give an empty title when the run finished or was
 * cancelled, and a title with text when it timed out, hit the output cap or never started. The
 * last two tests check the texts shown when no executable is found and the order in which
 * candidate executables are searched.
 */
#include "core/espanso/EspansoCommands.h"
#include "core/espanso/EspansoExecutable.h"
#include "core/platform/Process.h"
#include "support/EspansoStub.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace mw;
using espanso::EspansoCommand;
using platform::RunEnd;
using test::EspansoStub;
using test::TempDir;

namespace {

// Searches the machine with no configured path; the first test asserts that this search returns
// the stub's path.
QString found(const EspansoStub&) {
    return espanso::findEspansoExecutable(espanso::machineSearch(QString()));
}

// The default cap is 64 << 20 = 67108864 bytes, large enough that only the output-cap test meets
// it.
platform::RunLimits limits(int timeoutMs, qint64 maxBytes = qint64{64} << 20) {
    platform::RunLimits bounds;
    bounds.timeoutMs = timeoutMs;
    bounds.maxOutputBytes = maxBytes;
    return bounds;
}

// A process that ended but was not yet reaped by its new parent counts as ended.
bool processAlive(const QByteArray& pid) {
    const QByteArray stat =
        test::readAll(u"/proc/%1/stat"_s.arg(QString::fromLatin1(pid.trimmed())));
    // The state letter follows ") " after the command name; the last ')' is used because the name
    // itself may contain parentheses. A missing /proc entry reads as empty and counts as not
    // alive.
    const qsizetype state = stat.lastIndexOf(')') + 2;
    return !stat.isEmpty() && state < stat.size() && stat[state] != 'Z';
}

} // namespace

TEST(EspansoRun, TheThreeCommandsGiveTheirOutputUnderTheHeading) {
    TempDir dir;
    const EspansoStub stub(dir, test::knownAnswers(u"/r"_s));
    const QString executable = found(stub);
    ASSERT_EQ(executable, stub.path());
    struct Case {
        EspansoCommand command;
        QString text;
    };
    const Case cases[] = {
        {EspansoCommand::ListMatches,
         u"Output of Espanso command 'espanso match list'\r\n\r\n:hi - Hello\r\n:gr - Grüße €\r\n"_s},
        {EspansoCommand::ListPackages,
         u"Output of Espanso command 'espanso package list'\r\n\r\nbasic-emojis - version: "
         u"1.0.0\r\n"_s},
        {EspansoCommand::ListPaths,
         u"Output of Espanso command 'espanso path'\r\n\r\nConfig: /c\r\nPackages: "
         u"/c/match/packages\r\nRuntime: /r\r\n"_s},
    };
    for (const Case& c : cases) {
        // The stub answers each command's words with known text, so the heading and CRLF line ends
        // below come from commandOutputText, not from the stub.
        const platform::BoundedRun run =
            platform::runBounded(executable, espanso::commandInfo(c.command).words, limits(10000));
        ASSERT_EQ(run.end, RunEnd::Finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(espanso::commandOutputText(c.command, run.standardOutput, run.standardError),
                  c.text);
    }
}

TEST(EspansoRun, ArgumentsArriveUnchangedAndNonAsciiOutputIntact) {
    TempDir dir;
    // Each argument followed by a NUL, then text outside ASCII.
    const EspansoStub stub(dir, "printf '%s\\0' \"$@\"\nprintf 'Ünïcødé ✓ 😀'\n");
    // Shell metacharacters, quotes, line breaks, a glob and an empty string must each arrive as
    // one argument, byte for byte, so no shell may see them on the way.
    const QStringList arguments = {u"; rm -rf /"_s,
                                   u"a & b | c"_s,
                                   u"$(id) `id` $HOME"_s,
                                   u"\"quoted\" 'single'"_s,
                                   u"line\nbreak\r\n"_s,
                                   u"*"_s,
                                   u""_s};
    const platform::BoundedRun run = platform::runBounded(found(stub), arguments, limits(10000));
    ASSERT_EQ(run.end, RunEnd::Finished);
    const QList<QByteArray> parts = run.standardOutput.split('\0');
    // printf ends every argument with a NUL, so seven arguments split into eight parts, and the
    // last part is the trailing non-ASCII text.
    ASSERT_EQ(parts.size(), arguments.size() + 1);
    for (qsizetype i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(parts[i]), arguments[i]);
    EXPECT_EQ(QString::fromUtf8(parts.back()), u"Ünïcødé ✓ 😀"_s);
}

TEST(EspansoRun, StandardErrorFollowsTheOutputAndAFailingExitStillShows) {
    TempDir dir;
    const EspansoStub stub(dir, "echo 'partial list'\necho 'unable to load config' >&2\nexit 3\n");
    const platform::BoundedRun run = platform::runBounded(found(stub), {u"match"_s, u"list"_s});
    EXPECT_EQ(run.end, RunEnd::Finished);
    EXPECT_EQ(run.exitCode, 3);
    // A nonzero exit on its own gives no failure message; the output, with the error text
    // appended, is shown instead.
    EXPECT_TRUE(espanso::runFailureMessage(EspansoCommand::ListMatches, found(stub), run, {})
                    .title.isEmpty());
    EXPECT_EQ(espanso::commandOutputText(EspansoCommand::ListMatches, run.standardOutput,
                                         run.standardError),
              u"Output of Espanso command 'espanso match list'\r\n\r\npartial list\r\n"
              u"unable to load config\r\n"_s);
    // Error text without a final line break still starts on a line of its own.
    EXPECT_EQ(espanso::commandOutputText(EspansoCommand::ListPaths, "out", "err"),
              u"Output of Espanso command 'espanso path'\r\n\r\nout\r\nerr"_s);
}

TEST(EspansoRun, AHungCommandIsStoppedWithEverythingItStarted) {
    TempDir dir;
    const QString pidFile = dir.filePath(u"child.pid"_s);
    // The script starts a grandchild in the background and records its pid, so the test can check
    // that a timeout ends the whole process group and not only the script.
    const EspansoStub stub(dir, "sleep 60 &\necho $! > '" + QFile::encodeName(pidFile) +
                                    "'\necho started\nwait\n");
    QElapsedTimer clock;
    clock.start();
    const platform::RunLimits bounds = limits(300);
    const platform::BoundedRun run = platform::runBounded(found(stub), {u"path"_s}, bounds);
    // With a 300 ms limit the run must end as TimedOut well before the 60 s sleep finishes, while
    // keeping the output read so far.
    EXPECT_EQ(run.end, RunEnd::TimedOut);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(run.standardOutput, "started\n");
    // The script's own child went with it.
    const QByteArray pid = test::readAll(pidFile);
    ASSERT_FALSE(pid.isEmpty());
    // Waits up to 100 × 10 ms for the grandchild to go, because it may be ended a moment after
    // runBounded returns.
    for (int i = 0; i < 100 && processAlive(pid); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(processAlive(pid));
    const espanso::RunMessage message =
        espanso::runFailureMessage(EspansoCommand::ListPaths, found(stub), run, bounds);
    EXPECT_EQ(message.title, u"Command stopped"_s);
    // The message quotes the limit from bounds, here 300 ms.
    EXPECT_EQ(message.text, u"Espanso command 'espanso path' did not finish within 300 ms\r\n"
                            u"The command was stopped"_s);
}

TEST(EspansoRun, OutputBeyondTheCapStopsTheCommand) {
    TempDir dir;
    // Endless output on both channels.
    const EspansoStub stub(dir, "yes 'error line' >&2 &\nexec yes 'output line'\n");
    const platform::RunLimits bounds = limits(20000, 1 << 20);
    const platform::BoundedRun run = platform::runBounded(found(stub), {}, bounds);
    EXPECT_EQ(run.end, RunEnd::OutputLimit);
    EXPECT_LE(run.standardOutput.size() + run.standardError.size(), bounds.maxOutputBytes);
    EXPECT_TRUE(run.standardOutput.startsWith("output line\n"));
    // The cap 1 << 20 = 1048576 bytes is shown as "1 MB" in the message.
    EXPECT_EQ(
        espanso::runFailureMessage(EspansoCommand::ListMatches, found(stub), run, bounds).text,
        u"Espanso command 'espanso match list' wrote more than 1 MB of output\r\n"
        u"The command was stopped"_s);
}

TEST(EspansoRun, CancelStopsARunningCommand) {
    TempDir dir;
    const EspansoStub stub(dir, "exec sleep 60\n");
    std::atomic<bool> cancel{false};
    platform::RunLimits bounds = limits(30000);
    // runBounded polls this flag; the thread sets it after 150 ms, well inside the 30 s timeout,
    // so the run ends as Cancelled and not TimedOut.
    bounds.cancel = &cancel;
    std::thread canceller([&cancel] {
        QThread::msleep(150);
        cancel.store(true);
    });
    QElapsedTimer clock;
    clock.start();
    const platform::BoundedRun run = platform::runBounded(found(stub), {}, bounds);
    canceller.join();
    EXPECT_EQ(run.end, RunEnd::Cancelled);
    EXPECT_LT(clock.elapsed(), 10000);
    // A cancelled run gives no failure message, even when the executable path is empty.
    EXPECT_TRUE(
        espanso::runFailureMessage(EspansoCommand::ListMatches, {}, run, bounds).title.isEmpty());
}

TEST(EspansoRun, AProgramThatCannotStartIsReported) {
    TempDir dir;
    // The file is written without execute permission, so starting it fails and the run ends as
    // NotStarted.
    const QString notExecutable = dir.write(u"espanso"_s, "#!/bin/sh\n");
    const platform::BoundedRun run = platform::runBounded(notExecutable, {});
    EXPECT_EQ(run.end, RunEnd::NotStarted);
    const espanso::RunMessage message =
        espanso::runFailureMessage(EspansoCommand::ListPackages, notExecutable, run, {});
    EXPECT_EQ(message.title, u"Command not run"_s);
    EXPECT_TRUE(
        message.text.startsWith(u"Unable to start Espanso executable\r\n"_s + notExecutable))
        << message.text.toStdString();
}

TEST(EspansoRun, CannotLocateTexts) {
    EXPECT_EQ(espanso::commandNotRunTitle(), u"Command not run"_s);
    // Each text ends with a trailing space after "command". Passing true replaces the whole text
    // with the Wine notice, whatever the command.
    EXPECT_EQ(espanso::cannotLocateText(EspansoCommand::ListMatches, false),
              u"Cannot locate Espanso executable\r\nUnable to run match list command "_s);
    EXPECT_EQ(espanso::cannotLocateText(EspansoCommand::ListPackages, false),
              u"Cannot locate Espanso executable\r\nUnable to run package list command "_s);
    EXPECT_EQ(espanso::cannotLocateText(EspansoCommand::ListPaths, false),
              u"Cannot locate Espanso executable\r\nUnable to run path list command "_s);
    EXPECT_EQ(espanso::cannotLocateText(EspansoCommand::ListMatches, true),
              u"Matchwright detected to be running in Wine\r\n"
              u"Command execution not supported with Linux"_s);
}

// The search order is a configured path that is an executable file, then each PATH folder in
// order, then each install location in order. At every step a missing file, a file that cannot be
// executed or a folder is skipped.
TEST(EspansoExecutable, TheSettingThenPathThenTheInstallLocations) {
    TempDir dir;
    const auto executable = [&dir](const QString& relative) {
        const QString path = dir.write(relative, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    const QString configured = executable(u"chosen/my-espanso"_s);
    const QString onPath = executable(u"path2/espanso"_s);
    const QString installed = executable(u"opt/Espanso.AppImage"_s);
    const QString plainFile = dir.write(u"path1/espanso"_s, "not executable");
    const QStringList pathFolders = {dir.filePath(u"path1"_s), dir.filePath(u"path2"_s)};
    const QStringList installs = {dir.filePath(u"missing/espanso"_s), plainFile, installed};
    struct Case {
        espanso::ExecutableSearch search;
        QString expected;
    };
    // Case two falls back to PATH when the setting names a missing file. Case four finds only a
    // plain file in path1 and so moves on to the install list. Case six names a folder, which
    // never counts.
    const Case cases[] = {
        {{configured, pathFolders, installs}, configured},
        {{dir.filePath(u"chosen/gone"_s), pathFolders, installs}, onPath},
        {{QString(), pathFolders, installs}, onPath},
        {{QString(), {dir.filePath(u"path1"_s)}, installs}, installed},
        {{QString(), {}, {plainFile}}, QString()},
        {{dir.filePath(u"chosen"_s), {}, {}}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(espanso::findEspansoExecutable(c.search), c.expected);
    // espansoInstallPaths builds user-relative entries from the given home folder, as the AppImage
    // path under /home/u shows.
    const QStringList linux = espanso::espansoInstallPaths(u"/home/u"_s);
    EXPECT_TRUE(linux.contains(u"/usr/bin/espanso"_s));
    EXPECT_TRUE(linux.contains(u"/home/u/opt/Espanso.AppImage"_s));
}
