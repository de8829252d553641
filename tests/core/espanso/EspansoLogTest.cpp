/*
 * Checks how the runtime folder and its log file are found and read. The folder comes from the
 * Runtime line of the path output, or else from a default that ends in /espanso. readEspansoLog
 * either returns the file's lines with a caret line or returns an error that names the missing
 * file. The last test reads the log while a shell loop appends to it, so each read must return a
 * whole prefix of the file.
 */
#include "core/espanso/EspansoLog.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw;
using test::TempDir;

TEST(EspansoLog, TheRuntimeFolderComesFromThePathOutputElseTheCacheFolder) {
    // The folder keeps its inner space and loses only the trailing CRLF, so everything after
    // "Runtime: " up to the line break counts as the path.
    EXPECT_EQ(espanso::runtimeFolderOf(u"Config: /c\r\nPackages: /p\r\nRuntime: /home/u/.cache/es "
                                       u"panso\r\n"_s),
              u"/home/u/.cache/es panso"_s);
    // Text with no Runtime line yields an empty string, not a guessed folder.
    EXPECT_EQ(espanso::runtimeFolderOf(u"Config: /c\n"_s), QString());
    EXPECT_TRUE(espanso::defaultRuntimeFolder().endsWith(u"/espanso"_s));
    EXPECT_EQ(espanso::logFilePath(u"/r/"_s), u"/r/espanso.log"_s);
}

TEST(EspansoLog, LinesAndTheCaretOnTheLastLine) {
    TempDir dir;
    struct Case {
        QByteArray bytes;
        QStringList lines;
        // Zero-based index of the last line; an empty file also gives 0.
        int caretLine;
    };
    const Case cases[] = {
        {"", {}, 0},
        {"one\n", {u"one"_s}, 0},
        {"a\nb\nc\n", {u"a"_s, u"b"_s, u"c"_s}, 2},
        {"a\r\nb", {u"a"_s, u"b"_s}, 1},
        // A byte-order mark decides; without one bytes that are no UTF-8 are Windows-1252.
        {QByteArray::fromHex("fffe61000a00e900"), {u"a"_s, u"é"_s}, 1},
        {"caf\xE9\n", {u"café"_s}, 0},
    };
    for (const Case& c : cases) {
        const QString path = dir.write(u"espanso.log"_s, c.bytes);
        const auto log = espanso::readEspansoLog(path);
        ASSERT_TRUE(log.has_value());
        EXPECT_EQ(log->lines, c.lines);
        EXPECT_EQ(log->caretLine, c.caretLine);
    }
    // A file that does not exist gives an error value, not an empty log, and the error text holds
    // the full path that was asked for.
    const auto missing = espanso::readEspansoLog(dir.filePath(u"gone.log"_s));
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().contains(dir.filePath(u"gone.log"_s)));
}

TEST(EspansoLog, ReadWhileAnotherProcessAppends) {
    TempDir dir;
    const QString path = dir.write(u"espanso.log"_s, "first line\n");
    QProcess writer;
    // The loop gets the log path as $0 and appends 20000 lines, each with its own echo, so the log
    // grows while the reads below run.
    writer.start(u"/bin/sh"_s, {u"-c"_s,
                                u"i=0; while [ $i -lt 20000 ]; do echo \"entry $i\"; i=$((i+1)); "
                                u"done >> \"$0\""_s,
                                path});
    ASSERT_TRUE(writer.waitForStarted());
    qsizetype previous = 0;
    // Twenty reads 5 ms apart; a later read may never return fewer lines than an earlier one.
    for (int round = 0; round < 20; ++round) {
        const auto log = espanso::readEspansoLog(path);
        ASSERT_TRUE(log.has_value());
        ASSERT_GE(log->lines.size(), previous);
        EXPECT_EQ(log->lines.front(), u"first line"_s);
        // Every complete line is an entry; only the last may be cut short.
        for (qsizetype i = 1; i + 1 < log->lines.size(); ++i)
            ASSERT_TRUE(log->lines[i].startsWith(u"entry "_s)) << log->lines[i].toStdString();
        previous = log->lines.size();
        QThread::msleep(5);
    }
    writer.waitForFinished();
    const auto done = espanso::readEspansoLog(path);
    ASSERT_TRUE(done.has_value());
    // The first line plus entries 0 to 19999 make 20001 lines, which puts the caret on index
    // 20000.
    EXPECT_EQ(done->lines.size(), 20001);
    EXPECT_EQ(done->caretLine, 20000);
}
