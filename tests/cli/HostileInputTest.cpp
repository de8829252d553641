// Inputs a hostile user or a broken disk can hand any command: every one ends promptly with a
// message that says what was wrong, never a hang, an abort or a silent success.
#include "CliRun.h"
#include "support/Printers.h"
#include "support/ScratchMount.h"
#include "support/TempDir.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using mw::test::runCli;
using mw::test::TempDir;

namespace {

const QByteArray kMatches = "matches:\n  - trigger: a\n    replace: b\n";

} // namespace

// A FIFO named like a match file (reading it would wait for a writer for ever) and a link to
// an endless device (reading it would grow until the process aborts), in the folder, among its
// imports and as the file or settings a command is given.
TEST(CliHostileInput, DevicesAndFifosAreRefusedByName) {
    TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("m"));
    dir.write(QStringLiteral("m/a.yml"), kMatches + "imports:\n  - /dev/zero\n");
    const QString fifo = dir.fifo(QStringLiteral("m/f.yml"));
    const QString zero = dir.symlink(QStringLiteral("m/z.yml"), QStringLiteral("/dev/zero"));
    const QString good = dir.write(QStringLiteral("good.yml"), kMatches);
    const QString ahk = dir.write(QStringLiteral("good.ahk"), "::a::b\n");
    const QString pipeIni = dir.fifo(QStringLiteral("settings.ini"));

    struct Case {
        QStringList args;
        int exitCode;
        QList<QByteArray> said; // each must appear on standard output or error
    };
    const QByteArray isFifo = "Not a regular file: a FIFO (named pipe)";
    const QByteArray isDevice = "Not a regular file: a character device";
    const Case cases[] = {
        {{"check", folder}, 1, {isFifo, isDevice, "/m/z.yml"}},
        {{"check", "--recursive", dir.path()}, 1, {isFifo, isDevice}},
        {{"list", folder}, 1, {isFifo, isDevice}},
        {{"list", "--imports", folder}, 1, {isFifo, "/dev/zero\n"}},
        {{"browse", "--imports", folder}, 1, {isFifo, "/dev/zero\n"}},
        {{"dups", folder}, 1, {isFifo, isDevice}},
        {{"stats", "--scope", "imports", folder}, 1, {"/dev/zero\n", isDevice}},
        {{"find", "zzz", folder}, 1, {}},
        {{"info", fifo}, 2, {isFifo}},
        {{"export-csv", zero, "--out", dir.path()}, 1, {isDevice}},
        {{"highlight", fifo}, 2, {isFifo}},
        {{"sort", fifo}, 2, {isFifo}},
        {{"word", zero}, 2, {isDevice}},
        {{"tabs-to-spaces", "/dev/zero"}, 2, {isDevice}},
        {{"sort", good, "--settings", "/dev/zero"}, 2, {isDevice}},
        {{"convert", "--from", "ahk", fifo}, 1, {isFifo}},
        {{"convert", "--from", "textblaze", zero}, 1, {isDevice}},
        {{"convert", "--from", "ahk", ahk, "--settings", pipeIni}, 2, {isFifo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const auto result = runCli(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        for (const QByteArray& text : c.said)
            EXPECT_TRUE(result.out.contains(text) || result.err.contains(text))
                << text.toStdString() << "\nout: " << result.out.toStdString()
                << "\nerr: " << result.err.toStdString();
    }
}

// The size limit comes from the settings file (`MaxFileMB`) and holds for files and for
// standard input alike.
TEST(CliHostileInput, FilesOverTheSizeLimitAreRefused) {
    TempDir dir;
    dir.write(QStringLiteral("config/matchwright/Matchwright.ini"),
              "[ComponentProps]\nMaxFileMB=1\n");
    const QByteArray big = "matches: []\n#" + QByteArray(1024 * 1024, 'x') + "\n";
    const QString folder = dir.mkdir(QStringLiteral("m"));
    const QString file = dir.write(QStringLiteral("m/big.yml"), big);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

    const QByteArray tooLarge = "File too large: 2 MB, more than 1 MB, the largest file read";
    const auto check = runCli({QStringLiteral("check"), folder}, {}, environment);
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.contains(tooLarge)) << check.out.toStdString();
    const auto sort = runCli({QStringLiteral("sort"), file}, {}, environment);
    EXPECT_EQ(sort.exitCode, 2);
    EXPECT_TRUE(sort.err.contains(tooLarge)) << sort.err.toStdString();
    const auto filter = runCli({QStringLiteral("text-to-hex")}, big, environment);
    EXPECT_EQ(filter.exitCode, 2);
    EXPECT_TRUE(filter.err.contains("File too large")) << filter.err.toStdString();
    EXPECT_TRUE(filter.out.isEmpty());
    // Without the setting, the default limit reads the same file.
    EXPECT_EQ(runCli({QStringLiteral("check"), folder}).exitCode, 0);
}

namespace {

// Runs the CLI as the unprivileged user "nobody" when the tests run as root (who may read any
// folder), as the test's own user otherwise; nullopt when root cannot drop its rights here.
std::optional<mw::test::CliResult> runCliUnprivileged(const QStringList& args) {
    if (::geteuid() != 0)
        return runCli(args);
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                              QStringLiteral("--clear-groups"), QStringLiteral(MATCHWRIGHT_CLI)} +
                      args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return mw::test::CliResult{process.exitCode(), process.readAllStandardOutput(),
                               process.readAllStandardError()};
}

void openToAll(const QString& path) {
    ::chmod(QFile::encodeName(path).constData(), 0755);
}

} // namespace

// A folder that cannot be listed is never reported clean: the named folder is an error (exit
// 2), a subfolder of a recursive run a report entry (exit 1).
TEST(CliHostileInput, UnlistableFoldersAreSaidNotSkipped) {
    TempDir dir;
    openToAll(dir.path());
    const QString locked = dir.mkdir(QStringLiteral("locked"));
    dir.write(QStringLiteral("locked/a.yml"), kMatches);
    const QString top = dir.mkdir(QStringLiteral("top"));
    dir.write(QStringLiteral("top/a.yml"), kMatches);
    const QString sub = dir.mkdir(QStringLiteral("top/sub"));
    dir.write(QStringLiteral("top/sub/b.yml"), kMatches);
    for (const QString& path : {top, sub})
        openToAll(path);
    for (const QString& path : {locked, sub})
        ::chmod(QFile::encodeName(path).constData(), 0);

    struct Case {
        QStringList args;
        int exitCode;
        QByteArray said;
    };
    const QByteArray denied = ": Permission denied";
    const Case cases[] = {
        {{"check", locked}, 2, "check: cannot read folder " + locked.toUtf8() + denied},
        {{"stats", locked}, 2, "stats: cannot read folder " + locked.toUtf8() + denied},
        {{"list", locked}, 2, "list: cannot read folder " + locked.toUtf8() + denied},
        {{"dups", locked}, 2, "dups: cannot read folder " + locked.toUtf8() + denied},
        {{"browse", locked}, 2, "browse: cannot read folder " + locked.toUtf8() + denied},
        {{"find", "a", locked}, 2, "find: cannot read folder " + locked.toUtf8() + denied},
        {{"check", "--recursive", top},
         1,
         "Folder could not be read:\n" + sub.toUtf8() +
             "\nPermission denied\n---\n"
             "1 folder could not be read\n"},
        {{"stats", "--scope", "tree", top}, 1, "1 folder could not be read"},
        {{"check", top}, 0, "No YAML parser errors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const auto result = runCliUnprivileged(c.args);
        if (!result)
            GTEST_SKIP() << "cannot run as an unprivileged user here";
        EXPECT_EQ(result->exitCode, c.exitCode) << result->err.toStdString();
        EXPECT_TRUE(result->out.contains(c.said) || result->err.contains(c.said))
            << "out: " << result->out.toStdString() << "\nerr: " << result->err.toStdString();
    }
}

// A file whose name is not UTF-8 is listed and read like any other, and shown with the bytes
// that do not decode escaped.
TEST(CliHostileInput, FileNamesThatAreNotUtf8AreReadAndShownEscaped) {
    TempDir dir;
    dir.writeRawName("bad\xFF.yml", "matches:\n  - trigger: x: y\n");
    dir.writeRawName("good\xE9.yml", "matches:\n  - trigger: hello\n    replace: world\n");
    const auto check = runCli({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.contains("/bad\\xFF.yml\n")) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("YAML parser error encountered in match file"));
    const auto list = runCli({QStringLiteral("list"), dir.path()});
    EXPECT_TRUE(list.out.contains("Trigger  = hello")) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains("YML file count: 2"));
    const auto stats = runCli({QStringLiteral("stats"), dir.path()});
    EXPECT_TRUE(stats.out.contains("Standard trigger count: 1")) << stats.out.toStdString();
}

// Output that could not be written is an error (exit 2 with the system's message), never a
// success that leaves a cut-off file behind.
TEST(CliHostileInput, OutputThatCannotBeWrittenFails) {
    TempDir dir;
    QByteArray many = "matches:\n";
    for (int i = 0; i < 2000; ++i)
        many += "  - trigger: t" + QByteArray::number(i) + "\n    replace: some text\n";
    const QString file = dir.write(QStringLiteral("m/a.yml"), many);
    const QStringList commands[] = {
        {"sort", file},
        {"indent", file},
        {"check", dir.filePath(QStringLiteral("m"))},
        {"list", dir.filePath(QStringLiteral("m"))},
        {"--help"},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(MATCHWRIGHT_CLI), args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardError().contains(
            "cannot write standard output: No space left on device"));
    }

    // A small disk that fills up part of the way through: the first 4 KB went out, and the
    // command still fails.
    const QString small = dir.mkdir(QStringLiteral("small"));
    mw::test::ScratchMount disk(small, "size=8k,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << "no rights to mount a small file system";
    QProcess process;
    process.setStandardOutputFile(small + QStringLiteral("/out.yml"));
    process.start(QStringLiteral(MATCHWRIGHT_CLI), {QStringLiteral("sort"), file});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("No space left on device"));
}

// A settings file named on the command line must be there.
TEST(CliHostileInput, AMissingSettingsFileIsAnError) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a.yml"), kMatches);
    const QString ahk = dir.write(QStringLiteral("a.ahk"), "::a::b\n");
    const QString missing = dir.filePath(QStringLiteral("none.ini"));
    const QStringList cases[] = {
        {"sort", file, "--settings", missing},
        {"convert", "--from", "ahk", ahk, "--settings", missing},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const auto result = runCli(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.contains(missing.toUtf8() + ": No such file or directory"))
            << result.err.toStdString();
    }
}
