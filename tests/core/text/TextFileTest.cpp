/*
 * Checks reading and writing text files in several encodings. decodeTextBytes picks the encoding
 * from a UTF-16 or UTF-8 mark, else from whether the bytes are valid UTF-8, else falls back to
 * Windows-1252, and reports its choice through a pointer. loadTextFile builds on it to give the
 * lines, the first break kind and the encoding, while saveTextFile always writes UTF-8 without a
 * mark. encodeTextBytes writes each encoding so that decoding gives the same text and encoding
 * back.
 */
#include "core/text/TextFile.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using mw::test::readAll;
using mw::test::TempDir;
using mw::text::decodeTextBytes;
using mw::text::LineBreak;
using mw::text::loadTextFile;
using mw::text::saveTextFile;
using mw::text::TextEncoding;
using mw::text::utf8FileBom;

namespace {

// Builds a QStringList from UTF-16 literals, so expected lines with non-ASCII characters need no
// QStringLiteral each.
QStringList lines(std::initializer_list<const char16_t*> items) {
    QStringList out;
    for (const char16_t* item : items)
        out.append(QString::fromUtf16(item));
    return out;
}

} // namespace

TEST(DecodeTextBytes, PicksEncodingByMarkValidityAndFallback) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
    };
    // Invalid UTF-8 anywhere, even one cut-off byte at the end, sends the whole text to
    // Windows-1252, where each byte is one character: "ab\xC3" gives "abÃ". Only one leading mark
    // is removed, so a second UTF-8 mark stays as U+FEFF. In UTF-16, a surrogate without its
    // partner and an odd final byte each become U+FFFD.
    const Case cases[] = {
        {"empty", "", QString(), TextEncoding::Utf8},
        {"plain UTF-8", "caf\xC3\xA9", QStringLiteral(u"café"), TextEncoding::Utf8},
        {"UTF-8 mark is dropped",
         "\xEF\xBB\xBF"
         "a",
         QStringLiteral("a"), TextEncoding::Utf8Bom},
        {"only the UTF-8 mark", "\xEF\xBB\xBF", QString(), TextEncoding::Utf8Bom},
        {"one mark dropped, a second kept", "\xEF\xBB\xBF\xEF\xBB\xBF", QStringLiteral(u"\uFEFF"),
         TextEncoding::Utf8Bom},
        {"ANSI e acute", "caf\xE9", QStringLiteral(u"café"), TextEncoding::Windows1252},
        {"truncated UTF-8 falls back whole", "ab\xC3", QStringLiteral(u"abÃ"),
         TextEncoding::Windows1252},
        {"UTF-8 mark then invalid bytes keeps every byte",
         "\xEF\xBB\xBF"
         "caf\xE9",
         QStringLiteral(u"café"), TextEncoding::Windows1252},
        {"UTF-16 LE",
         QByteArray("\xFF\xFE"
                    "a\0\xAC\x20\n\0",
                    8),
         QStringLiteral(u"a€\n"), TextEncoding::Utf16LE},
        {"UTF-16 BE", QByteArray("\xFE\xFF\0a\x20\xAC", 6), QStringLiteral(u"a€"),
         TextEncoding::Utf16BE},
        {"UTF-16 LE mark only", "\xFF\xFE", QString(), TextEncoding::Utf16LE},
        {"UTF-16 LE surrogate pair", QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6),
         QStringLiteral(u"\U0001F600"), TextEncoding::Utf16LE},
        {"UTF-16 unpaired surrogates and odd byte",
         QByteArray("\xFF\xFE\x3D\xD8"
                    "a\0\x00\xDE"
                    "b",
                    9),
         QStringLiteral(u"\uFFFDa\uFFFD\uFFFD"), TextEncoding::Utf16LE},
        {"UTF-16 without mark is ANSI", QByteArray("\xE9\0", 2), QStringView(u"é\0", 2).toString(),
         TextEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts used at an encoding the case does not expect (Utf16BE, or Utf8 for the Utf16BE
        // case), so the check fails unless decodeTextBytes writes it.
        TextEncoding used = TextEncoding::Utf16BE;
        if (c.encoding == TextEncoding::Utf16BE)
            used = TextEncoding::Utf8;
        EXPECT_EQ(decodeTextBytes(c.bytes, &used), c.text);
        EXPECT_EQ(used, c.encoding);
    }
}

TEST(LoadTextFile, ReadsLinesAndFirstBreak) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
        LineBreak lineBreak;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"ANSI file", "caf\xE9\r\n", lines({u"café"}), LineBreak::CrLf, TextEncoding::Windows1252},
        {"marked file",
         "\xEF\xBB\xBF"
         "a\r\nb",
         lines({u"a", u"b"}), LineBreak::CrLf, TextEncoding::Utf8Bom},
        {"empty file", "", {}, LineBreak::None, TextEncoding::Utf8},
        {"no final break", "a\nb", lines({u"a", u"b"}), LineBreak::Lf, TextEncoding::Utf8},
        {"CR only", "a\rb\r", lines({u"a", u"b"}), LineBreak::Cr, TextEncoding::Utf8},
        {"UTF-16 LE",
         QByteArray("\xFF\xFE"
                    "a\0\r\0\n\0\xE9\0",
                    10),
         lines({u"a", u"é"}), LineBreak::CrLf, TextEncoding::Utf16LE},
        {"UTF-16 BE", QByteArray("\xFE\xFF\0a\0\n\0\xE9", 8), lines({u"a", u"é"}), LineBreak::Lf,
         TextEncoding::Utf16BE},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            dir.write(QString::fromLatin1(c.name) + QStringLiteral(".yml"), c.bytes);
        // As in splitLines, the first break decides lineBreak and a final break adds no empty
        // line; an empty file gives no lines, None and Utf8.
        const auto loaded = loadTextFile(path);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().toStdString();
        EXPECT_EQ(loaded->lines, c.lines);
        EXPECT_EQ(loaded->lineBreak, c.lineBreak);
        EXPECT_EQ(loaded->encoding, c.encoding);
    }
}

TEST(LoadTextFile, MissingFileAndFolderGiveTheSystemMessage) {
    TempDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.yml"));
    const QString folder = dir.mkdir(QStringLiteral("folder.yml"));
    for (const QString& path : {missing, folder}) {
        SCOPED_TRACE(path.toStdString());
        const auto loaded = loadTextFile(path);
        ASSERT_FALSE(loaded.has_value());
        EXPECT_FALSE(loaded.error().isEmpty());
    }
}

TEST(LoadTextFile, UnreadableFileGivesTheSystemMessage) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    TempDir dir;
    const QString locked = dir.write(QStringLiteral("locked.yml"), "a");
    // Leaves only write permission for the owner, so opening for reading fails.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    const auto loaded = loadTextFile(locked);
    ASSERT_FALSE(loaded.has_value());
    EXPECT_FALSE(loaded.error().isEmpty());
}

TEST(SaveTextFile, WritesUtf8WithoutMarkWhateverTheFileWas) {
    TempDir dir;
    const QString ansi = dir.write(QStringLiteral("ansi.yml"), "caf\xE9");
    const QString marked = dir.write(QStringLiteral("marked.yml"), "\xEF\xBB\xBF"
                                                                   "a");
    for (const QString& path : {ansi, marked}) {
        const auto loaded = loadTextFile(path);
        ASSERT_TRUE(loaded.has_value());
        // Rejoining with CR LF adds a break after the last line. So the ANSI file, "café" in
        // Windows-1252, is written back as "café\r\n" in UTF-8, and the marked file loses its
        // mark.
        const QString text = mw::text::joinLines(loaded->lines, LineBreak::CrLf);
        ASSERT_TRUE(saveTextFile(path, text).has_value());
    }
    EXPECT_EQ(readAll(ansi), QByteArray("caf\xC3\xA9\r\n"));
    EXPECT_EQ(readAll(marked), QByteArray("a\r\n"));
    EXPECT_FALSE(utf8FileBom(marked));

    // The text is written unchanged: no line breaks added or converted.
    const QString fresh = dir.filePath(QStringLiteral("new.yml"));
    ASSERT_TRUE(saveTextFile(fresh, QStringLiteral(u"a\nb\r\n€")).has_value());
    EXPECT_EQ(readAll(fresh), QByteArray("a\nb\r\n\xE2\x82\xAC"));
}

TEST(SaveTextFile, FailureKeepsOldFileAndGivesMessage) {
    TempDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("nope/a.yml"));
    const auto saved = saveTextFile(missingFolder, QStringLiteral("x"));
    ASSERT_FALSE(saved.has_value());
    EXPECT_FALSE(saved.error().isEmpty());
    // The write fails because the folder is missing, and no file may be left at the target path.
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(Utf8FileBom, LooksAtTheFirstThreeBytesOnly) {
    TempDir dir;
    EXPECT_TRUE(utf8FileBom(dir.write(QStringLiteral("a"), "\xEF\xBB\xBF")));
    EXPECT_TRUE(utf8FileBom(dir.write(QStringLiteral("b"), "\xEF\xBB\xBF"
                                                           "\xFF")));
    // Two bytes of the mark, the mark after another byte and a UTF-16 mark all give false, and a
    // missing file gives false rather than an error.
    EXPECT_FALSE(utf8FileBom(dir.write(QStringLiteral("c"), "\xEF\xBB")));
    EXPECT_FALSE(utf8FileBom(dir.write(QStringLiteral("d"), "x\xEF\xBB\xBF")));
    EXPECT_FALSE(utf8FileBom(dir.write(QStringLiteral("e"), "\xFF\xFE")));
    EXPECT_FALSE(utf8FileBom(dir.filePath(QStringLiteral("missing"))));
}

TEST(EncodeTextBytes, ReadsBackAsTheSameTextAndEncoding) {
    const QString text = QString::fromUtf16(u"caf\u00e9 \u20ac\r\n\u2026 end");
    for (const TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE,
          TextEncoding::Windows1252}) {
        const auto bytes = mw::text::encodeTextBytes(text, encoding);
        ASSERT_TRUE(bytes.has_value()) << static_cast<int>(encoding);
        TextEncoding used = TextEncoding::Utf8;
        // Windows-1252 comes back as itself because é is written as the single byte E9, which is
        // not valid UTF-8, so the decoder falls back. The UTF-16 forms and marked UTF-8 carry a
        // mark and plain UTF-8 has none, so each round trip reports the encoding it was written
        // in.
        EXPECT_EQ(decodeTextBytes(*bytes, &used), text) << static_cast<int>(encoding);
        EXPECT_EQ(used, encoding);
    }
    EXPECT_EQ(*mw::text::encodeTextBytes(QStringLiteral("\u20ac"), TextEncoding::Windows1252),
              QByteArray("\x80"));
    EXPECT_EQ(*mw::text::encodeTextBytes(QStringLiteral("a"), TextEncoding::Utf16BE),
              QByteArray("\xFE\xFF\0a", 4));
}

TEST(EncodeTextBytes, WindowsCodePageRefusesWhatItCannotHold) {
    const auto bytes =
        mw::text::encodeTextBytes(QString::fromUtf16(u"ok \U0001F602"), TextEncoding::Windows1252);
    ASSERT_FALSE(bytes.has_value());
    // The whole call fails on a character outside the code page. The message names that character
    // by its code point, so the emoji's surrogate pair counts as one character, U+1F602.
    EXPECT_EQ(bytes.error(), QStringLiteral("U+1F602 cannot be written in Windows-1252"));
}
