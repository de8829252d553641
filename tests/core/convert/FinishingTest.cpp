/*
 * Tests the last stage of conversion. matchItem turns a trigger, a replacement and an optional
 * label into one YAML list item, and composeResult wraps the items in a commented header.
 * finishItems removes duplicates, sorts, and adds word, case and separator lines, following a
 * ConvertSwitches value that readConvertSwitches fills from an INI file. Most checks compare whole
 * strings, so each expectation fixes the CRLF breaks and the four-space indent exactly. One test
 * feeds items back through parseYaml and matchesOf to show that quoting keeps the source values.
 * The locale test changes the process-wide default locale and restores it before it ends.
 */
#include "core/convert/Finishing.h"
#include "core/model/MatchFile.h"
#include "core/settings/IniFile.h"
#include "core/yaml/YamlLoader.h"
#include "core/yaml/YamlQuote.h"
#include "support/Printers.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

using namespace mw::convert;

namespace {
// Converts the narrow UTF-8 literals so the cases stay short; the label defaults to the empty
// string, which gives an item with no label line.
QString item(const char* trigger, const char* replacement, const char* label = "") {
    return matchItem(QString::fromUtf8(trigger), QString::fromUtf8(replacement),
                     QString::fromUtf8(label));
}
} // namespace

// A single-space label still adds a third line, so only the empty label leaves it out. The third
// case pins double-quoted escaping: the quote becomes \", the backslash becomes \\, and a real CR
// LF becomes the two escapes \r\n.
TEST(ConvertedItem, TwoOrThreeLines) {
    EXPECT_EQ(item("btw", "by the way"),
              QStringLiteral("  - trigger: \"btw\"\r\n    replace: \"by the way\""));
    EXPECT_EQ(item("a", "b", "Common"),
              QStringLiteral("  - trigger: \"a\"\r\n    replace: \"b\"\r\n    label: \"Common\""));
    EXPECT_EQ(item("q\"", "x\\n\r\ny", " "),
              QStringLiteral(
                  "  - trigger: \"q\\\"\"\r\n    replace: \"x\\\\n\\r\\ny\"\r\n    label: \" \""));
}

// Whatever a source holds, the item loads back with exactly the source's values.
TEST(ConvertedItem, ValuesLoadBackAsTheSourceText) {
    // The values cover quotes, backslashes, each line-break form, control characters including
    // NUL, Unicode line and paragraph separators, a leading U+FEFF, a character outside the BMP,
    // YAML indicator characters and the empty string.
    const QString values[] = {
        QStringLiteral("say \"hi\""),
        QStringLiteral("C:\\path\\n"),
        QStringLiteral("two\r\nlines\nand\rone"),
        QStringLiteral("tab\there  and trailing  "),
        QString(QChar(0)) + QStringLiteral("nul and \u0001\u001F\u007F"),
        QStringLiteral("next line \u0085, separators \u2028\u2029, mark \uFEFF"),
        // A mark at the start is a character of the value, not a byte order mark (found by
        // fuzzing the AutoHotKey and aBreevy8 converters).
        QStringLiteral("\uFEFF\u00E9"),
        QString(QChar(0xFEFF)),
        QStringLiteral("caf\u00E9 \U0001F600 \uFFFF"),
        QStringLiteral("# not a comment: &anchor *alias {x} [y] 'z'"),
        QStringLiteral(""),
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        // Prefixing "matches:" makes the item a whole document, so the parser reads exactly the
        // text the converter emits.
        const QString text = QStringLiteral("matches:\r\n") + matchItem(value, value, value);
        const auto document = mw::yaml::parseYaml(text.toUtf8());
        ASSERT_TRUE(document.has_value()) << document.error().message.toStdString();
        const auto match = mw::model::matchesOf(*document).element(0);
        EXPECT_EQ(match.lookup(std::string_view("trigger")).text(), value);
        EXPECT_EQ(match.lookup(std::string_view("replace")).text(), value);
        // An empty label writes no label line, so there would be nothing to look up.
        if (!value.isEmpty())
            EXPECT_EQ(match.lookup(std::string_view("label")).text(), value);
    }
    // A lone surrogate (a character that could not be decoded) is the replacement character.
    EXPECT_EQ(mw::yaml::doubleQuotedScalar(QString(QChar(0xD800))), QStringLiteral("\"\uFFFD\""));
}

// The header has five CRLF-ended lines: the count, the path as a comment, the review hint, the
// document marker and "matches:". Items follow, each ended by CRLF. The count reads "1 match" but
// "0 matches" and "2 matches".
TEST(ConvertResult, HeaderCountsItemsInSingularAndPlural) {
    const QString path = QStringLiteral("/home/u/hot.ahk");
    const QString tail = QStringLiteral("# /home/u/hot.ahk\r\n# After review save as YML match "
                                        "file\r\n---\r\nmatches:\r\n");
    EXPECT_EQ(composeResult({}, path),
              QStringLiteral("# Converted 0 matches from file:\r\n") + tail);
    EXPECT_EQ(composeResult({item("btw", "by the way")}, path),
              QStringLiteral("# Converted 1 match from file:\r\n") + tail +
                  QStringLiteral("  - trigger: \"btw\"\r\n    replace: \"by the way\"\r\n"));
    EXPECT_TRUE(composeResult({item("a", "1"), item("b", "2")}, path)
                    .startsWith(QStringLiteral("# Converted 2 matches from file:\r\n")));
}

// Tracing the case: the first "a","1" is dropped because the same text comes again later, so "b"
// moves to the front. "A","1" and the labelled "a" differ in their text and both stay. Duplicates
// are therefore found by whole, case-sensitive item text, and the last copy keeps its place.
TEST(ConvertFinishing, DuplicatesGoByWholeTextAndTheLastStaysInPlace) {
    ItemList items{item("a", "1"), item("b", "2"),      item("a", "1"),
                   item("A", "1"), item("a", "1", "x"), item("c", "3")};
    removeDuplicates(items);
    EXPECT_EQ(items, (ItemList{item("b", "2"), item("a", "1"), item("A", "1"), item("a", "1", "x"),
                               item("c", "3")}));
}

// The source has "Bravo","2" before "bravo","1", yet the result reverses them. The tie is broken
// by the rest of the item text, not by input order.
TEST(ConvertFinishing, SortIgnoresCaseAndKeepsEqualItemsInOrder) {
    ItemList items{item("charlie", "1"), item("Bravo", "2"), item("alpha", "3"),
                   item("bravo", "1")};
    sortItems(items);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], item("alpha", "3"));
    // Bravo and bravo compare equal up to the replacement, which then decides.
    EXPECT_EQ(items[1], item("bravo", "1"));
    EXPECT_EQ(items[2], item("Bravo", "2"));
    EXPECT_EQ(items[3], item("charlie", "1"));
}

TEST(ConvertFinishing, SortFollowsTheLocalesCollation) {
    // In the C locale code units decide ("_" after the capitals' folded forms, before none of the
    // lower-case letters); a language's collation puts punctuation and letters its own way, but
    // both ignore letter case.
    const ItemList source{item("b", "1"), item("_x", "1"), item("A", "1"), item("\u00e9", "1"),
                          item("a", "0")};
    // Saving the default lets the last line restore it; otherwise later tests in the same process
    // would sort under whichever locale was set last.
    const QLocale saved;
    for (const QLocale& locale :
         {QLocale(QLocale::C), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        // No locale is passed to sortItems, so this test holds only because sortItems takes its
        // collation from the default locale.
        QLocale::setDefault(locale);
        ItemList items = source;
        sortItems(items);
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Only neighbours are compared, under a case-insensitive collator for the same locale. The
        // test therefore accepts any order that locale's collation produces rather than fixing one
        // sequence.
        for (qsizetype i = 1; i < items.size(); ++i)
            EXPECT_LE(collator.compare(items[i - 1], items[i]), 0)
                << locale.name().toStdString() << " at " << i;
        // "a" and "A" are equal when case is ignored, so the one with replacement "0" must come
        // directly before the one with "1" under both locales.
        EXPECT_EQ(items.indexOf(item("a", "0")) + 1, items.indexOf(item("A", "1")))
            << locale.name().toStdString();
    }
    QLocale::setDefault(saved);
}

TEST(ConvertFinishing, StepsRunInTheirOrder) {
    // The duplicate "b","2" shows whether duplicate removal ran.
    const ItemList source{item("b", "2"), item("a", "1"), item("b", "2")};
    // When both are on, the word line comes before the propagate_case line.
    const QString word = QStringLiteral("\r\n    word: true");
    const QString cases = QStringLiteral("\r\n    propagate_case: true");
    const QString crlf = QStringLiteral("\r\n");
    struct Case {
        const char* name;
        ConvertSwitches switches;
        ItemList expected;
    };
    // The switches are given in field order: sort, word, cases, dedup, lnSep. The defaults sort
    // and drop the duplicate, and all off returns the source unchanged. Word and case alone add
    // both lines without sorting or removing duplicates. The separator adds a bare CRLF, which
    // becomes a blank line once composeResult ends each item with its own CRLF.
    const Case cases_[] = {
        {"defaults", {}, {item("a", "1"), item("b", "2")}},
        {"nothing on", {false, false, false, false, false}, source},
        {"word and case",
         {false, true, true, false, false},
         {item("b", "2") + word + cases, item("a", "1") + word + cases,
          item("b", "2") + word + cases}},
        {"separate",
         {true, false, false, true, true},
         {item("a", "1") + crlf, item("b", "2") + crlf}},
    };
    for (const Case& c : cases_)
        EXPECT_EQ(finishItems(source, c.switches), c.expected) << c.name;
}

TEST(ConvertFinishing, ABreevy8PutsTheEmptyLineBeforeWordAndCase) {
    const ItemList source{item("b", "2"), QStringLiteral("\r\n") + item("a", "1")};
    // With all five switches on, the separator's line break goes in front of the word and case
    // lines here, where finishItems puts it after them.
    const ItemList finished = finishABreevy8Items(source, {true, true, true, true, true});
    // The leading line break of the unlabelled item takes part in the sort and so comes first.
    EXPECT_EQ(finished,
              (ItemList{QStringLiteral("\r\n") + item("a", "1") +
                            QStringLiteral("\r\n\r\n    word: true\r\n    propagate_case: true"),
                        item("b", "2") + QStringLiteral("\r\n\r\n    word: true\r\n    "
                                                        "propagate_case: true")}));
}

TEST(ConvertSwitches, ReadFromTheConvertSectionWithDefaults) {
    // An empty INI gives the defaults: sort and dedup on, the other three off.
    const ConvertSwitches defaults = readConvertSwitches(mw::settings::IniFile::fromBytes({}));
    EXPECT_TRUE(defaults.sort);
    EXPECT_FALSE(defaults.word);
    EXPECT_FALSE(defaults.cases);
    EXPECT_TRUE(defaults.dedup);
    EXPECT_FALSE(defaults.lnSep);

    // Sort=1 under [Yaml] has no effect, since only the [convert] section is read. The Case key
    // fills the cases field.
    const ConvertSwitches stored = readConvertSwitches(mw::settings::IniFile::fromBytes(
        "[Yaml]\r\nSort=1\r\n[convert]\r\nsort=0\r\nWord=1\r\nCase=1\r\nDeDup=0\r\nLnSep=1\r\n"));
    EXPECT_FALSE(stored.sort);
    EXPECT_TRUE(stored.word);
    EXPECT_TRUE(stored.cases);
    EXPECT_FALSE(stored.dedup);
    EXPECT_TRUE(stored.lnSep);
}
