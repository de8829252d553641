// Inputs a hostile user or a broken disk can hand any command: every one ends promptly with a
// message that says what was wrong, never a hang, an abort or a silent success.
#include "CliRun.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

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
