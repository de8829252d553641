/*
 * Checks the guarded file readers. readFileBytes follows symlinks and refuses anything but a
 * regular file, with a message naming what the path is. It enforces a byte limit given per call or
 * set process-wide in MB, and readFileHead, readStreamBytes, utf8FileBom and readTextFile keep the
 * same rules. The file-name helpers must carry bytes that are not UTF-8 through a QString
 * unchanged, show them escaped and let such a file be read. Tests that change the process-wide
 * limit hold a LimitGuard, so later tests see the default again.
 */
#include "core/text/FileRead.h"
#include "core/text/FileNames.h"
#include "core/text/TextFile.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

using mw::test::TempDir;
using mw::text::readFileBytes;

namespace {

// Restores the process-wide limit whatever a test set.
struct LimitGuard {
    // Zero selects the default limit, as the end of HoldsToTheSizeLimit shows, so this undoes any
    // setMaxFileMB call made while the guard lived.
    ~LimitGuard() { mw::text::setMaxFileMB(0); }
};

} // namespace

// Everything that is not a regular file is refused before anything could block or be read
// without end; the message names what the path is.
TEST(ReadFileBytes, RefusesWhatIsNotARegularFile) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("ok.yml"), "matches: []\n");
    struct Case {
        const char* name;
        QString path;
        const char* messagePart; // empty: the read succeeds
    };
    const Case cases[] = {
        {"regular file", file, ""},
        {"link to a regular file", dir.symlink(QStringLiteral("link.yml"), file), ""},
        {"missing", dir.filePath(QStringLiteral("none.yml")), "No such file"},
        {"dangling link",
         dir.symlink(QStringLiteral("gone.yml"), dir.filePath(QStringLiteral("none"))),
         "No such file"},
        {"folder", dir.mkdir(QStringLiteral("sub.yml")), "Is a directory"},
        {"FIFO (would block forever)", dir.fifo(QStringLiteral("f.yml")), "FIFO"},
        {"socket", dir.socket(QStringLiteral("s.yml")), "socket"},
        {"character device (endless)", QStringLiteral("/dev/zero"), "character device"},
        {"link to an endless device",
         dir.symlink(QStringLiteral("zero.yml"), QStringLiteral("/dev/zero")), "character device"},
        {"empty path", QString(), "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = readFileBytes(c.path);
        // messagePart is a C string, so looking at its first character tells an empty one, meaning
        // a read that must succeed, from a refusal.
        if (*c.messagePart == '\0') {
            ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
            EXPECT_EQ(*bytes, QByteArray("matches: []\n"));
        } else {
            ASSERT_FALSE(bytes.has_value());
            EXPECT_TRUE(bytes.error().contains(QString::fromLatin1(c.messagePart)))
                << bytes.error().toStdString();
        }
    }
}

TEST(ReadFileBytes, HoldsToTheSizeLimit) {
    LimitGuard guard;
    TempDir dir;
    const QString ten = dir.write(QStringLiteral("ten.yml"), "0123456789");
    // The limit is inclusive: the 10-byte file passes with a limit of 10 and is refused at 9.
    EXPECT_EQ(readFileBytes(ten, 10).value_or("refused"), QByteArray("0123456789"));
    const auto over = readFileBytes(ten, 9);
    ASSERT_FALSE(over.has_value());
    EXPECT_TRUE(over.error().startsWith(QStringLiteral("File too large")))
        << over.error().toStdString();

    // A file whose size is not known up front (the kernel says 0) is cut off while read.
    const auto growing = readFileBytes(QStringLiteral("/proc/self/status"), 16);
    ASSERT_FALSE(growing.has_value());
    EXPECT_TRUE(growing.error().startsWith(QStringLiteral("File too large")));
    // Without a per-call limit the same file reads, so the refusal above comes from the limit of
    // 16, not from the kind of file.
    EXPECT_TRUE(readFileBytes(QStringLiteral("/proc/self/status")).has_value());

    // The process-wide limit in MB, as the settings give it; zero or less is the default.
    const QString big = dir.write(QStringLiteral("big.yml"), QByteArray(1024 * 1024 + 1, 'x'));
    // One MB here is 1024 * 1024 bytes. The file of 1048577 bytes is reported as 2 MB, so the size
    // in the message is rounded up to whole MB.
    mw::text::setMaxFileMB(1);
    const auto refused = readFileBytes(big);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(),
              QStringLiteral("File too large: 2 MB, more than 1 MB, the largest file read"));
    // Every reader goes through it.
    EXPECT_FALSE(mw::text::readTextFile(big).has_value());
    // A negative value falls back to the default of 256 MB, under which the same file reads again.
    mw::text::setMaxFileMB(-5);
    EXPECT_EQ(mw::text::maxFileBytes(), qint64{256} * 1024 * 1024);
    EXPECT_TRUE(readFileBytes(big).has_value());
}

TEST(ReadFileBytes, HeadAndStreamFollowTheSameRules) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a.yml"), "\xEF\xBB\xBFmatches:");
    EXPECT_EQ(mw::text::readFileHead(file, 3).value_or(""), QByteArray("\xEF\xBB\xBF"));
    EXPECT_FALSE(mw::text::readFileHead(dir.fifo(QStringLiteral("f")), 3).has_value());
    EXPECT_TRUE(mw::text::utf8FileBom(file));
    EXPECT_FALSE(mw::text::utf8FileBom(QStringLiteral("/dev/zero")));

    // tmpfile gives a stream with no path to check. fputs leaves the position at the end, and the
    // first read consumes the stream, hence a rewind before each read. The second read shows that
    // the limit is inclusive here as well.
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    std::fputs("0123456789", stream);
    std::rewind(stream);
    EXPECT_FALSE(mw::text::readStreamBytes(stream, 9).has_value());
    std::rewind(stream);
    EXPECT_EQ(mw::text::readStreamBytes(stream, 10).value_or(""), QByteArray("0123456789"));
    std::fclose(stream);
}

// Each name must come back byte for byte through fileNameBytes. displayFileName writes each byte
// outside a valid UTF-8 sequence as \x with two upper-case digits; overlong forms, encoded
// surrogates and cut-off sequences count as invalid, while valid characters beside them decode
// normally.
TEST(FileNames, BytesThatAreNotUtf8RoundTripAndShowEscaped) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString shown;
    };
    const Case cases[] = {
        {"ASCII", "base.yml", QStringLiteral("base.yml")},
        {"UTF-8", "caf\xC3\xA9.yml", QStringLiteral(u"café.yml")},
        {"stray byte", "bad\xFF.yml", QStringLiteral("bad\\xFF.yml")},
        {"Latin-1 beside UTF-8", "\xE9t\xC3\xA9", QStringLiteral(u"\\xE9té")},
        {"cut-off sequence", "a\xE2\x82", QStringLiteral("a\\xE2\\x82")},
        {"overlong slash", "\xC0\xAF", QStringLiteral("\\xC0\\xAF")},
        {"encoded surrogate", "\xED\xA0\x80", QStringLiteral("\\xED\\xA0\\x80")},
        {"emoji", "\xF0\x9F\x98\x80", QStringLiteral(u"😀")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = mw::text::fileNameFromBytes(c.bytes);
        EXPECT_EQ(mw::text::fileNameBytes(name), c.bytes);
        EXPECT_EQ(mw::text::displayFileName(name), c.shown);
    }
}

// writeRawName creates the file under the raw byte name, so the read succeeds only if the QString
// held from fileNameFromBytes opens as those same bytes.
TEST(FileNames, AFileWithANameThatIsNotUtf8CanBeRead) {
    TempDir dir;
    const QByteArray path = dir.writeRawName("bad\xFF.yml", "matches: []\n");
    const QString held = mw::text::fileNameFromBytes(path);
    EXPECT_TRUE(mw::text::hasUndecodableBytes(held));
    EXPECT_EQ(readFileBytes(held).value_or("refused"), QByteArray("matches: []\n"));
}
