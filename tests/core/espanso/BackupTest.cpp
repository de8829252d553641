/*
 * Tests backing up a match folder into a zip archive. It covers the name and comment built from a
 * time, which files are collected, how clashing archive names are avoided, and that a failed write
 * leaves the destination empty. Each archive is read back twice, with libzip and with a python3
 * zipfile script, and both readings must match the expected names, bytes and comment. Every test
 * works in its own temporary folder. One test makes the output folder read-only and restores its
 * permissions before asserting.
 */
#include "core/espanso/Backup.h"
#include "core/workspace/MatchFileList.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw;
using test::TempDir;

namespace {

// Maps each name in the archive to its bytes, alongside the raw comment. std::map orders the
// names, so two readings compare equal whatever the entry order.
struct ArchiveContent {
    std::map<QString, QByteArray> files;
    QByteArray comment;
};

// The archive as libzip reads it.
ArchiveContent readWithLibzip(const QString& path) {
    ArchiveContent content;
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a malformed archive
    // fails here instead of being read wrongly.
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // EXPECT is used because ASSERT cannot appear in a function returning a value. On failure the
    // empty content that is returned then fails the caller's comparison.
    EXPECT_NE(archive, nullptr) << "libzip error " << error;
    if (archive == nullptr)
        return content;
    int length = 0;
    // ZIP_FL_ENC_RAW returns the comment bytes unconverted, for comparison with backupComment's
    // UTF-8.
    const char* comment = zip_get_archive_comment(archive, &length, ZIP_FL_ENC_RAW);
    content.comment = QByteArray(comment, length);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        // The buffer is sized from the uncompressed size, and the read must fill it exactly.
        QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        EXPECT_EQ(zip_fread(file, bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
        zip_fclose(file);
        content.files[QString::fromUtf8(stat.name)] = bytes;
    }
    zip_close(archive);
    return content;
}

// The archive as Python's zipfile reads it: every name with the hex of its bytes, then the
// comment's hex.
ArchiveContent readWithPython(const QString& path) {
    ArchiveContent content;
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    EXPECT_FALSE(python.isEmpty()) << "python3 is needed (scripts/bootstrap installs it)";
    if (python.isEmpty())
        return content;
    QProcess process;
    // The script asserts that testzip, which reads every member and checks its CRC, finds no bad
    // file. It prints names and contents as hex so binary data and non-ASCII names survive the
    // line split. "comment" contains letters outside hex, so no name line can be mistaken for the
    // comment line.
    process.start(python, {u"-c"_s,
                           u"import sys, zipfile\n"
                           u"z = zipfile.ZipFile(sys.argv[1])\n"
                           u"assert z.testzip() is None\n"
                           u"for n in z.namelist(): print(n.encode().hex(), "
                           u"z.read(n).hex())\n"
                           u"print('comment', z.comment.hex())\n"_s,
                           path});
    // Waits at most 30 seconds.
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // Skips the empty piece after the final newline; an empty file still gives two parts, with
        // the second empty.
        if (parts.size() != 2)
            continue;
        if (parts[0] == "comment")
            content.comment = QByteArray::fromHex(parts[1]);
        else
            content.files[QString::fromUtf8(QByteArray::fromHex(parts[0]))] =
                QByteArray::fromHex(parts[1]);
    }
    return content;
}

QStringList filesIn(const QString& folder) {
    // Hidden files are included so that a leftover dot-file from a failed write would be seen.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// One fixed time keeps names and comments reproducible, and the first test's second backup falls
// in the same minute as its first.
const QDateTime kAt(QDate(2025, 6, 28), QTime(1, 53, 20));

} // namespace

TEST(Backup, NameAndComment) {
    // The name holds a two-digit year, then month and day, then 24-hour hours and minutes, all
    // zero-padded, as the second example with hour 23 and minute 05 shows.
    EXPECT_EQ(espanso::backupFileName(kAt), u"espanso_backup_250628_0153.zip"_s);
    EXPECT_EQ(espanso::backupFileName(QDateTime(QDate(2025, 1, 2), QTime(23, 5))),
              u"espanso_backup_250102_2305.zip"_s);
    // The date part follows the system locale, so the expectation builds it with the same format.
    EXPECT_EQ(espanso::backupComment(u"/home/u/match"_s, kAt),
              u"YML file backup from /home/u/match - created with Matchwright on "_s +
                  QLocale::system().toString(kAt.date(), u"ddd d MMM yyyy"_s) + u" at 01:53"_s);
    EXPECT_EQ(workspace::dateAtTimeText(kAt),
              QLocale::system().toString(kAt.date(), u"ddd d MMM yyyy"_s) + u" at 01:53"_s);
}

TEST(Backup, ArchivesReadTheSameWithLibzipAndPython) {
    TempDir dir;
    // The files cover non-ASCII UTF-8 text, all 256 byte values, a non-ASCII name, a non-match
    // .txt, nested folders and a packages folder.
    const QByteArray base = "matches:\r\n  - trigger: ':hi'\r\n    replace: \"Grüße\"\r\n";
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(static_cast<char>(i));
    dir.write(u"match/base.yml"_s, base);
    dir.write(u"match/Ünï code.YML"_s, binary);
    dir.write(u"match/notes.txt"_s, "not a match file");
    dir.write(u"match/sub/deep/x.yml"_s, "matches: []\n");
    dir.write(u"match/packages/p/1.0/package.yml"_s, "name: p\n");
    const QString out = dir.mkdir(u"out"_s);
    const QString folder = dir.filePath(u"match"_s);

    struct Case {
        bool recursive;
        std::map<QString, QByteArray> files;
    };
    // Without subfolders only top-level match files are taken: ".YML" counts, the .txt does not.
    // With subfolders, names carry their relative path with forward slashes.
    const Case cases[] = {
        {false, {{u"base.yml"_s, base}, {u"Ünï code.YML"_s, binary}}},
        // With subfolders nothing is left out, the packages folder included.
        {true,
         {{u"base.yml"_s, base},
          {u"Ünï code.YML"_s, binary},
          {u"packages/p/1.0/package.yml"_s, "name: p\n"},
          {u"sub/deep/x.yml"_s, "matches: []\n"}}},
    };
    for (const Case& c : cases) {
        const auto archive = espanso::writeBackup({folder, out, c.recursive, kAt, kAt});
        ASSERT_TRUE(archive.has_value()) << archive.error().toStdString();
        const QByteArray comment = espanso::backupComment(folder, kAt).toUtf8();
        for (const ArchiveContent& read : {readWithLibzip(*archive), readWithPython(*archive)}) {
            EXPECT_EQ(read.files, c.files);
            EXPECT_EQ(read.comment, comment);
        }
    }
    // Two backups in one minute: the second has a name of its own, the first is untouched.
    EXPECT_EQ(filesIn(out), (QStringList{u"espanso_backup_250628_0153-2.zip"_s,
                                         u"espanso_backup_250628_0153.zip"_s}));
    // The first archive, made without subfolders, still holds its two files, so the second backup
    // did not overwrite it.
    EXPECT_EQ(readWithLibzip(QDir(out).filePath(u"espanso_backup_250628_0153.zip"_s)).files.size(),
              2U);
}

TEST(Backup, AnEmptyFolderGivesAnArchiveWithOnlyTheComment) {
    TempDir dir;
    const QString folder = dir.mkdir(u"empty"_s);
    // Even with no files, both readers must accept the archive and find the comment.
    const auto archive = espanso::writeBackup({folder, dir.path(), false, kAt, kAt});
    ASSERT_TRUE(archive.has_value()) << archive.error().toStdString();
    for (const ArchiveContent& read : {readWithLibzip(*archive), readWithPython(*archive)}) {
        EXPECT_TRUE(read.files.empty());
        EXPECT_EQ(read.comment, espanso::backupComment(folder, kAt).toUtf8());
    }
}

TEST(Backup, AFailedArchiveLeavesNothingBehind) {
    TempDir dir;
    const QString a = dir.write(u"match/a.yml"_s, "matches: []\n");
    const QString out = dir.mkdir(u"out"_s);
    // A file that vanished before it was read.
    const auto vanished = espanso::writeZipArchive(
        out, u"backup.zip"_s, {{a, u"a.yml"_s}, {dir.filePath(u"match/gone.yml"_s), u"gone.yml"_s}},
        "comment");
    ASSERT_FALSE(vanished.has_value());
    EXPECT_TRUE(vanished.error().contains(u"No such file"_s)) << vanished.error().toStdString();
    EXPECT_TRUE(filesIn(out).isEmpty()) << filesIn(out).join(u' ').toStdString();

    // A destination that does not exist or cannot be written.
    const auto missing = espanso::writeBackup(
        {dir.filePath(u"match"_s), dir.filePath(u"nowhere"_s), false, kAt, kAt});
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().startsWith(u"Cannot create the archive in "_s));
    if (::geteuid() != 0) { // permissions do not bind the superuser
        // Removing write permission makes creating the archive fail. Permissions are restored
        // before the asserts, so an aborted assert cannot leave a folder the temporary directory
        // cannot clean up.
        QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner);
        const auto readOnly =
            espanso::writeBackup({dir.filePath(u"match"_s), out, false, kAt, kAt});
        QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_FALSE(readOnly.has_value());
        EXPECT_TRUE(filesIn(out).isEmpty());
    }
}

TEST(Backup, OnlyRegularFilesAreArchived) {
    TempDir dir;
    dir.write(u"match/a.yml"_s, "matches: []\n");
    const QString folder = dir.filePath(u"match"_s);
    // A FIFO and a dangling symbolic link both end in .yml, so only the file type can exclude them
    // from the recursive collection.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(u"match/pipe.yml"_s)).constData(), 0600), 0);
    ASSERT_TRUE(
        QFile::link(dir.filePath(u"match/missing"_s), dir.filePath(u"match/dangling.yml"_s)));
    const QList<espanso::ArchiveEntry> entries = espanso::backupEntries(folder, true);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().nameInArchive, u"a.yml"_s);
}

TEST(Backup, UnusedNamesCountUpBeforeTheExtension) {
    TempDir dir;
    // The result is a full path, and a free name is returned unchanged.
    EXPECT_EQ(espanso::unusedFileName(dir.path(), u"b.zip"_s), dir.filePath(u"b.zip"_s));
    dir.write(u"b.zip"_s, "x");
    dir.write(u"b-2.zip"_s, "x");
    // With b.zip and b-2.zip taken, the counter goes before the extension and moves on to b-3; it
    // starts at 2.
    EXPECT_EQ(espanso::unusedFileName(dir.path(), u"b.zip"_s), dir.filePath(u"b-3.zip"_s));
}
