/*
 * Checks the phrase matcher that decides whether a byte buffer holds a phrase, the file reader
 * that feeds it in blocks, and the folder search built on both. A PhraseMatcher is built once from
 * a phrase and its case and whole-word options, then asked about UTF-8, one-byte-per-character and
 * little-endian UTF-16 content alike. fileHoldsPhrase and findInFolder reuse it on disk; the
 * latter returns matching top-level .yml names and can report each through a callback. The last
 * test covers the backup mask and the check for space at either end of a phrase.
 */
#include "core/workspace/FindInFiles.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace mw;
using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;

namespace {
// Encodes text as little-endian UTF-16, low byte of each code unit first, with no byte order mark
// unless the text itself begins with U+FEFF; for example ü (U+00FC) becomes FC 00. The cases pass
// such buffers as the third byte form beside UTF-8 and one-byte text.
QByteArray utf16(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}
} // namespace

TEST(PhraseMatcher, CaseWholeWordAndTheThreeByteForms) {
    struct Case {
        QString phrase;
        bool caseSensitive;
        bool wholeWord;
        QByteArray content;
        bool found;
    };
    // The same sentence twice, in UTF-8 here and with one byte per character below, so phrases are
    // tried against both encodings.
    const QByteArray umlautsUtf8 = u"Grüße aus Köln"_s.toUtf8();
    const QByteArray umlautsAnsi = "Gr\xFC\xDF"
                                   "e aus K\xF6ln";
    // Each row gives phrase, case-sensitive, whole-word, content and the expected answer. A whole
    // word needs a non-letter or the buffer's edge on both sides: cat in category fails, a cat.
    // succeeds, and üß inside Grüße fails. Ignoring case does not turn ß into SS, and an empty
    // phrase matches nothing.
    const Case cases[] = {
        {u"Hello"_s, true, false, "say hello", false},
        {u"Hello"_s, false, false, "say hello", true},
        {u"hello"_s, false, false, "say HELLO", true},
        {u"cat"_s, false, true, "category", false},
        {u"cat"_s, false, false, "category", true},
        {u"cat"_s, false, true, "a cat.", true},
        {u"cat"_s, false, true, "category, then cat", true},
        {u"cat"_s, true, true,
         "\xC3\xA9"
         "cat",
         false}, // é is a letter
        {u"Grüße"_s, true, false, umlautsUtf8, true},
        {u"grüße"_s, false, false, umlautsUtf8, true},
        {u"GRÜSSE"_s, false, false, umlautsUtf8, false},
        {u"Grüße"_s, true, false, umlautsAnsi, true},
        {u"köln"_s, false, true, umlautsAnsi, true},
        {u"Köln"_s, true, false, utf16(u"\uFEFFGrüße aus Köln"_s), true},
        {u"köln"_s, false, false, utf16(u"Grüße aus KÖLN"_s), true},
        {u"aus"_s, false, true, utf16(u"Grüße aus Köln"_s), true},
        {u"üß"_s, false, true, umlautsUtf8, false},
        {QString(), false, false, "anything", false},
    };
    for (const Case& c : cases) {
        const workspace::PhraseMatcher matcher(c.phrase, {c.caseSensitive, c.wholeWord});
        EXPECT_EQ(matcher.matches(c.content), c.found)
            << c.phrase.toStdString() << " in " << c.content.toStdString();
    }
}

TEST(PhraseMatcher, IgnoredCaseTakesEveryCapitalOfEachCharacterAndNoMixOfTheirBytes) {
    struct Case {
        const char16_t* phrase;
        QByteArray content;
        bool found;
    };
    const QByteArray cp1252 = "STRA\xDF"
                              "E";
    const Case cases[] = {
        {u"straße", u"Gr\u00FC\u00DFe, STRA\u1E9EE 5"_s.toUtf8(), true}, // capital sharp s, 3 bytes
        {u"STRAẞE", u"stra\u00DFe"_s.toUtf8(), true},
        {u"straße", utf16(u"STRA\u1E9EE"_s), true},
        {u"straße", cp1252, true},
        {u"straße", "STRASSE", false}, // lower case compared, not folded
        {u"привет", u"ПРИВЕТ мир"_s.toUtf8(), true},
        {u"ПРИВЕТ", utf16(u"Привет"_s), true},
        {u"örnek", u"ÖRNEK"_s.toUtf8(), true},
        // Bytes of a small letter and of its capital that spell another character.
        {u"р", u"\u0400"_s.toUtf8(), false}, // р is D1 80, Р is D0 A0; D0 80 is Ѐ
        {u"aß", utf16(u"a\u1EDF"_s), false}, // ß is DF 00, ẞ is 9E 1E; DF 1E is ở
        {u"東京", utf16(u"東京"_s), true},   // a UTF-16 phrase without zero bytes
        {u"東京", u"大東京"_s.toUtf8(), true},
    };
    for (const Case& c : cases) {
        const QString phrase = QString::fromUtf16(c.phrase);
        EXPECT_EQ(workspace::PhraseMatcher(phrase, {}).matches(c.content), c.found)
            << phrase.toStdString() << " in " << c.content.toHex(' ').toStdString();
    }
    // A long phrase of characters whose capitals are longer in UTF-8 stays a handful of
    // patterns and still finds itself.
    const QString sharp(40, u'ß');
    // Forty ß with an x on each side, so whole words play no part; the empty options ignore case,
    // as the rows above show.
    EXPECT_TRUE(workspace::PhraseMatcher(sharp, {}).matches(("x" + sharp + "x").toUtf8()));
}

TEST(PhraseMatcher, FilesAreReadInBlocksWithOccurrencesAcrossTheirEdges) {
    TempDir dir;
    const workspace::PhraseMatcher straße(u"Straße"_s, {});
    const workspace::PhraseMatcher cat(u"cat"_s, {false, true});
    // Around the 64 KB a block holds, an occurrence straddles every edge once.
    for (qsizetype before = 64 * 1024 - 12; before <= 64 * 1024 + 2; ++before) {
        SCOPED_TRACE(before);
        // before takes 15 lengths. With before = 65530 the space sits at byte 65530, STRA at 65531
        // to 65534 and the three bytes of the capital sharp s at 65535 to 65537, so that character
        // is split one byte before and two after the 64 KB mark.
        const QByteArray lead(before, 'x');
        EXPECT_TRUE(workspace::fileHoldsPhrase(
            dir.write(u"a.yml"_s, lead + u" STRAẞE "_s.toUtf8() + QByteArray(100, 'y')), straße));
        // Whole words are decided by the characters on both sides, in whichever block.
        EXPECT_FALSE(workspace::fileHoldsPhrase(dir.write(u"b.yml"_s, lead + " category"), cat));
        // With before = 65534 the two bytes ahead of cat end the first block and cat starts the
        // next one, so the letter that rules out the whole word lies in the previous block.
        EXPECT_FALSE(workspace::fileHoldsPhrase(dir.write(u"c.yml"_s, lead + "\xC3\xA9"
                                                                             "cat"),
                                                cat));
        // The space ahead of cat makes it a whole word wherever the edge falls.
        EXPECT_TRUE(workspace::fileHoldsPhrase(dir.write(u"d.yml"_s, lead + " cat"), cat));
    }
    EXPECT_TRUE(workspace::fileHoldsPhrase(dir.write(u"e.yml"_s, "cat"), cat)) << "the whole file";
    // An empty file and a path that does not exist both report no match instead of failing.
    EXPECT_FALSE(workspace::fileHoldsPhrase(dir.write(u"f.yml"_s, ""), cat));
    EXPECT_FALSE(workspace::fileHoldsPhrase(dir.filePath(u"missing.yml"_s), cat));
}

// Only .yml files directly in the folder are searched: the backup ending in ~, the .txt file and
// the one in sub are left out, while the UTF-16 file with its byte order mark is found. Without
// options hello matches Hello; with case sensitivity on, only A.yml remains.
TEST(FindInFolder, ListsMatchingYmlFilesAndSkipsBackups) {
    TempDir dir;
    dir.write(u"b.yml"_s, "trigger: hello");
    dir.write(u"A.yml"_s, "replace: Hello world");
    dir.write(u"base.yml~"_s, "hello");
    dir.write(u"c.yml"_s, "nothing");
    dir.write(u"notes.txt"_s, "hello");
    dir.write(u"sub/d.yml"_s, "hello");
    dir.write(u"w.yml"_s, utf16(u"\uFEFFsay hello"_s));
    EXPECT_EQ(workspace::findInFolder(dir.path(), u"hello"_s, {}),
              (QStringList{u"A.yml"_s, u"b.yml"_s, u"w.yml"_s}));
    EXPECT_EQ(workspace::findInFolder(dir.path(), u"Hello"_s, {true, false}),
              (QStringList{u"A.yml"_s}));
    QStringList told;
    // The callback gets each matching name; returning false ends the search, so only the first
    // name, A.yml, is told.
    workspace::findInFolder(dir.path(), u"hello"_s, {}, [&told](const QString& name) {
        told.append(name);
        return false;
    });
    EXPECT_EQ(told, (QStringList{u"A.yml"_s}));
}

TEST(FindInFolder, OnlyRegularFilesAndLinksToThemAreRead) {
    TempDir dir;
    dir.write(u"a.yml"_s, "hello");
    dir.mkdir(u"folder.yml"_s);
    dir.write(u"UPPER.YML"_s, "hello");
#ifdef Q_OS_UNIX
    // A pipe would block a reader until someone writes into it.
    ASSERT_EQ(::mkfifo(dir.filePath(u"pipe.yml"_s).toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath(u"a.yml"_s), dir.filePath(u"link.yml"_s)));
    ASSERT_TRUE(QFile::link(dir.filePath(u"gone"_s), dir.filePath(u"dangling.yml"_s)));
    // The order a.yml, link.yml, UPPER.YML is not plain byte order, where capital U would precede
    // a. The folder named folder.yml, the pipe and the link to a missing target are left out, and
    // the upper-case extension still counts.
    EXPECT_EQ(workspace::findInFolder(dir.path(), u"hello"_s, {}),
              (QStringList{u"a.yml"_s, u"link.yml"_s, u"UPPER.YML"_s}));
    // Asked directly, the reader also declines the pipe rather than waiting on it.
    EXPECT_FALSE(workspace::fileHoldsPhrase(dir.filePath(u"pipe.yml"_s),
                                            workspace::PhraseMatcher(u"hello"_s, {})));
#else
    EXPECT_EQ(workspace::findInFolder(dir.path(), u"hello"_s, {}),
              (QStringList{u"a.yml"_s, u"UPPER.YML"_s}));
#endif
}

TEST(FindInFolder, ExclusionMaskAndOuterSpace) {
    // Only a name ending in ~ is a backup to skip, as in base.yml~ or x.yml.~1~; a ~ in a folder
    // part of the path does not exclude the file.
    EXPECT_TRUE(workspace::excludedFromFind(u"/m/base.yml~"_s));
    EXPECT_TRUE(workspace::excludedFromFind(u"/m/x.yml.~1~"_s));
    EXPECT_FALSE(workspace::excludedFromFind(u"/m/base.yml"_s));
    EXPECT_FALSE(workspace::excludedFromFind(u"/home/~me/base.yml"_s));
    // Whitespace at either end counts, tab included, but spaces between characters do not.
    EXPECT_TRUE(workspace::hasOuterSpace(u" cat"_s));
    EXPECT_TRUE(workspace::hasOuterSpace(u"cat\t"_s));
    EXPECT_FALSE(workspace::hasOuterSpace(u"c a t"_s));
}
