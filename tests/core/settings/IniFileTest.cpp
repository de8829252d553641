/*
 * Checks IniFile, a settings store that keeps every line of the file as read and looks up sections
 * and keys without regard to case. It writes back UTF-8 with a byte order mark and CR LF line
 * ends. Values are read as typed values, falling back to a default the caller passes, and dates
 * follow a QLocale's short format. Writes refuse any value that would split a line. open and
 * writeBack tie the store to a path, and a failed writeBack leaves the old file untouched.
 */
#include "core/settings/IniFile.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using mw::settings::IniFile;
using mw::test::readAll;
using mw::test::TempDir;

namespace {

// A fixed US English locale keeps date parsing in these tests independent of the machine's locale.
const QLocale UsLocale(QLocale::English, QLocale::UnitedStates);

IniFile parse(const char* text) {
    return IniFile::fromBytes(QByteArray(text), UsLocale);
}

} // namespace

TEST(IniFile, SectionAndKeyNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    IniFile ini = parse("[YAML]\r\nsortsingle=3\r\n");
    // A lookup under "Yaml" finds the section spelled "YAML", and "SortSingle" finds "sortsingle".
    EXPECT_TRUE(ini.hasSection(u"Yaml"_s));
    EXPECT_EQ(ini.readInt(u"Yaml"_s, u"SortSingle"_s, 0), 3);

    // Rewriting a key in a different case changes its value but keeps the spelling already in the
    // file. A new section takes the spelling of its first write, so the later "CONVERT"/"SORT"
    // write only sets Sort to 0.
    ini.writeInt(u"yaml"_s, u"SORTSINGLE"_s, 1);
    ini.writeInt(u"Convert"_s, u"Sort"_s, 1);
    ini.writeInt(u"CONVERT"_s, u"SORT"_s, 0);
    // Each line ends in CR LF, and sections are separated by one blank line.
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF[YAML]\r\nsortsingle=1\r\n\r\n"
                                        "[Convert]\r\nSort=0\r\n"));
}

TEST(IniFile, ReadsTypedValuesAndFallsBackToTheDefault) {
    struct Case {
        const char* stored;
        bool asBool;
        int asInt;
    };
    // Default for both: true / 42.
    const Case cases[] = {
        {"1", true, 1},           {"0", false, 0},    {"-3", true, -3},   {" 7 ", true, 7},
        {"abc", true, 42},        {"", true, 42},     {"0x10", true, 42}, {"1.5", true, 42},
        {"2147483648", true, 42}, {"0000", false, 0},
    };
    // Each case stores its value under [S] k and reads it both as a bool with default true and as
    // an int with default 42. Every value readInt refuses (hex, a fraction, 2147483648 just past
    // the int range, text, empty) also gives true from readBool. Surrounding spaces are trimmed,
    // and "0000" counts as zero.
    for (const Case& c : cases) {
        const IniFile ini = parse((std::string("[S]\nk=") + c.stored + "\n").c_str());
        EXPECT_EQ(ini.readBool(u"S"_s, u"k"_s, true), c.asBool) << c.stored;
        EXPECT_EQ(ini.readInt(u"S"_s, u"k"_s, 42), c.asInt) << c.stored;
    }
    const IniFile ini = parse("[S]\nk=0\n");
    // A missing key or section gives back whichever default the caller passes.
    EXPECT_FALSE(ini.readBool(u"S"_s, u"missing"_s, false));
    EXPECT_TRUE(ini.readBool(u"S"_s, u"missing"_s, true));
    EXPECT_EQ(ini.readText(u"Other"_s, u"k"_s, u"none"_s), u"none"_s);
}

TEST(IniFile, TextValuesAreKeptAsTheyAre) {
    const IniFile ini = parse("[S]\npath=C:\\a b\\\"q\"=x \nempty=\n");
    // The value is everything after the first "=", with backslashes, quotes, a later "=" and a
    // trailing space all kept.
    EXPECT_EQ(ini.readText(u"S"_s, u"path"_s, QString()), u"C:\\a b\\\"q\"=x "_s);
    // An empty stored value reads as empty text, not as the default, and hasKey still finds the
    // key.
    EXPECT_EQ(ini.readText(u"S"_s, u"empty"_s, u"default"_s), QString());
    EXPECT_TRUE(ini.hasKey(u"s"_s, u"EMPTY"_s));
}

TEST(IniFile, DatesUseTheLocalesShortFormatWithAFullYear) {
    const QDate date(2024, 3, 9);
    for (const QLocale& locale : {UsLocale, QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Japanese, QLocale::Japan)}) {
        // Each of the three locales writes and reads with itself, and the stored text must carry
        // the four-digit year.
        IniFile ini(locale);
        ini.writeDate(u"Update"_s, u"LastDate"_s, date);
        const QString text = ini.readText(u"Update"_s, u"LastDate"_s, QString());
        EXPECT_TRUE(text.contains(u"2024"_s)) << text.toStdString();
        EXPECT_EQ(ini.readDate(u"Update"_s, u"LastDate"_s, QDate()), date) << text.toStdString();
    }
    // With the US locale, "3/9/24" is month/day/year and reads as the ninth of March 2024. Text
    // that is not a date, and an impossible month and day, both give the fallback.
    const IniFile ini = parse("[U]\nd1=3/9/24\nd2=not a date\nd3=13/45/2024\n");
    const QDate fallback(2000, 1, 1);
    EXPECT_EQ(ini.readDate(u"U"_s, u"d1"_s, fallback), date);
    EXPECT_EQ(ini.readDate(u"U"_s, u"d2"_s, fallback), fallback);
    EXPECT_EQ(ini.readDate(u"U"_s, u"d3"_s, fallback), fallback);
}

TEST(IniFile, ListsDeletesAndErases) {
    IniFile ini = parse("[A]\n; note\nx=1\ny=2\nx=3\n[B]\nz=\n[a]\nw=4\n");
    // sectionLines gives the lines of the first matching section in order, repeated keys included,
    // without the comment. It ignores the later [a] section.
    EXPECT_EQ(ini.sectionLines(u"a"_s), (QStringList{u"x=1"_s, u"y=2"_s, u"x=3"_s}));
    EXPECT_EQ(ini.sectionLines(u"missing"_s), QStringList());

    // deleteKey removes every line of that key, here both x lines.
    ini.deleteKey(u"A"_s, u"X"_s);
    EXPECT_FALSE(ini.hasKey(u"A"_s, u"x"_s));
    EXPECT_EQ(ini.sectionLines(u"A"_s), QStringList{u"y=2"_s});

    // eraseSection removes both [A] and the later [a], since the output below holds only [B].
    ini.eraseSection(u"A"_s);
    EXPECT_FALSE(ini.hasSection(u"A"_s));
    EXPECT_TRUE(ini.hasSection(u"B"_s));
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF[B]\r\nz=\r\n"));
}

// A file name may hold a line break on Linux; written into a settings line it would end the
// line and start keys or sections of its own (found by fuzzing the settings reader).
TEST(IniFile, AValueWithALineBreakIsNotWrittenAndChangesNothing) {
    const QByteArray input = "[MRUFiles]\r\nMRUFile1=/home/u/a.yml\r\n";
    for (const QString& value :
         {u"/home/u/x\n[ComponentProps]\nEspansoExe=evil"_s, u"/home/u/x\r.yml"_s, u"\n"_s}) {
        IniFile ini = IniFile::fromBytes(input, UsLocale);
        // writeText returns false and does not create the section that did not exist yet, so the
        // output is the input with only the mark added.
        EXPECT_FALSE(ini.writeText(u"MRUFiles"_s, u"MRUFile1"_s, value));
        EXPECT_FALSE(ini.writeText(u"LastFileSet"_s, u"LastFile1"_s, value));
        EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF") + input);
    }
    IniFile ini = IniFile::fromBytes(input, UsLocale);
    // Only CR and LF are refused. A tab and U+2028 are written and read back unchanged.
    EXPECT_TRUE(ini.writeText(u"MRUFiles"_s, u"MRUFile1"_s, u"/home/u/tab\tand\u2028.yml"_s));
    EXPECT_EQ(IniFile::fromBytes(ini.toBytes(), UsLocale)
                  .readText(u"MRUFiles"_s, u"MRUFile1"_s, QString()),
              u"/home/u/tab\tand\u2028.yml"_s);
}

TEST(IniFile, RoundTripKeepsUnknownLinesAndWritesBomAndCrLf) {
    // No BOM, LF and CR LF mixed, a comment, a preamble line, spacing around "=", an unknown
    // section and a line without "=".
    const QByteArray input = "; written by hand\n[ComponentProps]\r\nAppTheme = 3\nFuture=x\n"
                             "garbage line\n\n[Unknown]\nk=v";
    IniFile ini = IniFile::fromBytes(input, UsLocale);
    EXPECT_EQ(ini.readInt(u"ComponentProps"_s, u"AppTheme"_s, 0), 3);
    // Writing back adds the mark, turns every line end into CR LF and ends the last line. The
    // comment, the preamble, the spacing, the line without "=" and the unknown section are all
    // kept.
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF; written by hand\r\n[ComponentProps]\r\n"
                                        "AppTheme = 3\r\nFuture=x\r\ngarbage line\r\n\r\n"
                                        "[Unknown]\r\nk=v\r\n"));

    // A new key goes after the section's last line, before the blank separator.
    ini.writeBool(u"ComponentProps"_s, u"SaveZoom"_s, true);
    // A rewritten key loses its spacing around "=", so "AppTheme = 3" becomes "AppTheme=5".
    ini.writeInt(u"componentprops"_s, u"apptheme"_s, 5);
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF; written by hand\r\n[ComponentProps]\r\n"
                                        "AppTheme=5\r\nFuture=x\r\ngarbage line\r\nSaveZoom=1\r\n"
                                        "\r\n[Unknown]\r\nk=v\r\n"));
}

TEST(IniFile, ReadsUtf8WithAndWithoutBom) {
    for (const QByteArray& bom : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        const IniFile ini =
            IniFile::fromBytes(bom + "[Fav]\nFavorite0=/home/j\xC3\xBCrgen/\xE2\x82\xAC\n");
        // With or without the mark, the value is decoded as UTF-8 text.
        EXPECT_EQ(ini.readText(u"fav"_s, u"Favorite0"_s, QString()), u"/home/jürgen/€"_s);
    }
    // Only the first mark is skipped: a second one is text and survives a write-back (found by
    // fuzzing the settings reader).
    const QByteArray twoMarks = "\xEF\xBB\xBF\xEF\xBB\xBF@\r\n1\r\n";
    EXPECT_EQ(IniFile::fromBytes(twoMarks, UsLocale).toBytes(), twoMarks);
}

TEST(IniFile, MissingFileIsAnEmptyStoreCreatedByWriteBack) {
    TempDir dir;
    const QString path = dir.filePath(u"new/folder/Matchwright.ini"_s);
    // open of a path whose file and folders do not exist succeeds with an empty store. writeBack
    // then creates the "new/folder" folders and the file.
    auto ini = IniFile::open(path);
    ASSERT_TRUE(ini.has_value());
    EXPECT_FALSE(ini->hasSection(u"ComponentProps"_s));
    ini->writeText(u"ComponentProps"_s, u"EditorFontName"_s, u"Mono"_s);
    ASSERT_TRUE(ini->writeBack().has_value());
    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBF[ComponentProps]\r\nEditorFontName=Mono\r\n"));

    auto again = IniFile::open(path);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->readText(u"componentprops"_s, u"editorfontname"_s, QString()), u"Mono"_s);
}

TEST(IniFile, OpenOfAFolderIsAnError) {
    TempDir dir;
    // Opening a folder fails with a non-empty message.
    const auto ini = IniFile::open(dir.path());
    ASSERT_FALSE(ini.has_value());
    EXPECT_FALSE(ini.error().isEmpty());
}

TEST(IniFile, WriteBackFailureKeepsTheOldFileAndReportsWhy) {
    // Root ignores folder permissions, so the write would not fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const QString folder = dir.mkdir(u"ro"_s);
    const QString path = dir.write(u"ro/Matchwright.ini"_s, "[A]\r\nk=old\r\n");
    auto ini = IniFile::open(path);
    ASSERT_TRUE(ini.has_value());
    ini->writeText(u"A"_s, u"k"_s, u"new"_s);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto result = ini->writeBack();
    // Write permission is restored before the asserts so the temporary folder can still be removed
    // if one of them fails.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().isEmpty());
    // The old bytes stay exactly as they were, without the mark a successful write would have
    // added.
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nk=old\r\n"));
}

TEST(IniFile, WriteBackWithoutAPathFails) {
    // A default-constructed store has no path, so writeBack has nowhere to write.
    IniFile ini;
    ini.writeInt(u"A"_s, u"k"_s, 1);
    EXPECT_FALSE(ini.writeBack().has_value());
}

TEST(IniFile, WriteBackFailureOnAnOverlongNameKeepsTheOldFile) {
    // The longest allowed file name leaves no room for the temporary file beside it.
    TempDir dir;
    const QString name = QString(250, u'n') + u".ini"_s;
    const QString path = dir.write(name, "[A]\r\nk=old\r\n");
    auto ini = IniFile::open(path);
    ASSERT_TRUE(ini.has_value());
    ini->writeText(u"A"_s, u"k"_s, u"new"_s);
    // writeBack goes through a temporary file beside the target, so it fails before the old file
    // is touched.
    const auto result = ini->writeBack();
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nk=old\r\n"));
}
