/*
 * Tests the converter for hotstring scripts. splitHotstring turns one line into a trigger and a
 * replacement, or rejects the line. ahkItems decodes the bytes, splits them into lines on any
 * break and keeps the accepted lines in file order. convertFile adds a header comment naming the
 * count and path, then "---" and "matches:", and applies switches for duplicates, sorting and
 * separating empty lines. A file that cannot be read gives a titled error.
 */
#include "core/convert/AhkConverter.h"
#include "core/convert/Converters.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mw::convert;

TEST(AhkConverter, LinesKeptAndDropped) {
    struct Case {
        const char16_t* line;
        // The line is expected to be rejected.
        const char16_t* trigger; // nullptr: the line is dropped
        const char16_t* replacement;
    };
    // A line counts only if it starts exactly with "::", and the trigger runs to the next "::"
    // after that. In ":::x::y" the rest is ":x::y", so the trigger is ":x". Everything after the
    // closing "::" is kept unchanged, blanks, ";" and further "::" included. An empty replacement
    // rejects the line.
    const Case cases[] = {
        {u"::btw::by the way", u"btw", u"by the way"},
        {u":*:btw::by the way", nullptr, nullptr},      // options
        {u"  ::btw::by the way", nullptr, nullptr},     // indented
        {u" ::btw::by the way", nullptr, nullptr},      // one blank is enough
        {u"::btw::", nullptr, nullptr},                 // opens a multi-line hotstring
        {u"; ::btw::by the way", nullptr, nullptr},     // comment
        {u"#Hotstring EndChars -()", nullptr, nullptr}, // directive
        {u"^j::Send, text", nullptr, nullptr},          // hotkey
        {u"", nullptr, nullptr},
        {u"::", nullptr, nullptr},
        {u"::nocloser", nullptr, nullptr},               // no closing "::": left out
        {u"::ty::thank you ty", u"ty", u"thank you ty"}, // the trigger repeats in the text
        {u"::time::12::30", u"time", u"12::30"},         // further "::" stay in the text
        {u":::x::y", u":x", u"y"},                       // a trigger may begin with a colon
        {u"::a::::b", u"a", u"::b"},
        {u"::x::  ; note  ", u"x", u"  ; note  "}, // kept to the end of the line
        {u"::q::say \"hi\"\\", u"q", u"say \"hi\"\\"},
    };
    for (const Case& c : cases) {
        const auto split = splitHotstring(QStringView(c.line));
        if (!c.trigger) {
            EXPECT_FALSE(split.has_value()) << QString::fromUtf16(c.line).toStdString();
            continue;
        }
        ASSERT_TRUE(split.has_value()) << QString::fromUtf16(c.line).toStdString();
        EXPECT_EQ(split->first, QString::fromUtf16(c.trigger));
        EXPECT_EQ(split->second, QString::fromUtf16(c.replacement));
    }
}

TEST(AhkConverter, ItemsInFileOrderFromAnyLineBreak) {
    // Lines are separated by CR LF, LF or a lone CR. The comment line and the line with options
    // are dropped.
    const ItemList items = ahkItems("; hotstrings\r\n::b::two\n:*:x::no\r::a::one\r\n");
    EXPECT_EQ(items, (ItemList{matchItem(QStringLiteral("b"), QStringLiteral("two")),
                               matchItem(QStringLiteral("a"), QStringLiteral("one"))}));
}

TEST(AhkConverter, Utf8ScriptsAreUtf8AndOthersWindows1252) {
    struct Case {
        QByteArray bytes;
        ItemList expected;
    };
    const Case cases[] = {
        {"::cafe::caf\xC3\xA9\n", {matchItem(QStringLiteral("cafe"), QStringLiteral("caf\u00E9"))}},
        {"\xEF\xBB\xBF::a::b\n", {matchItem(QStringLiteral("a"), QStringLiteral("b"))}},
        // Not UTF-8: the older scripts' code page.
        {"::e::\x80 caf\xE9\n",
         {matchItem(QStringLiteral("e"), QStringLiteral("\u20AC caf\u00E9"))}},
        // Quotes and a NUL are escaped, so the item loads back; a hotstring without a trigger
        // is left out.
        {QByteArrayLiteral("::qq::say \"hi\"\n::n::a\0b\n::::none\n"),
         {QStringLiteral("  - trigger: \"qq\"\r\n    replace: \"say \\\"hi\\\"\""),
          QStringLiteral("  - trigger: \"n\"\r\n    replace: \"a\\0b\"")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ahkItems(c.bytes), c.expected) << c.bytes.toStdString();
}

TEST(AhkConverter, WholeResultOfTheSingleHotstringExample) {
    mw::test::TempDir dir;
    const QString path =
        dir.write(QStringLiteral("hot.ahk"), "#SingleInstance\r\n::btw::by the way\r\n");
    const auto result = convertFile(Source::AutoHotKey, path, {});
    ASSERT_TRUE(result.has_value());
    // The count is singular for one match, and the path appears with native separators. The
    // directive line yields nothing.
    EXPECT_EQ(*result, QStringLiteral("# Converted 1 match from file:\r\n# ") +
                           QDir::toNativeSeparators(path) +
                           QStringLiteral("\r\n# After review save as YML match file\r\n---\r\n"
                                          "matches:\r\n  - trigger: \"btw\"\r\n"
                                          "    replace: \"by the way\"\r\n"));
}

TEST(AhkConverter, DuplicatesSortAndSeparatorFollowTheSwitches) {
    mw::test::TempDir dir;
    const QString path = dir.write(QStringLiteral("hot.ahk"), "::b::x\n::a::x\n::b::x\n::B::x\n");
    // With these switches, the repeated "b" is removed but "B" stays, because the comparison is
    // case-sensitive. The items are sorted with "a" first and "b" before "B", and each is followed
    // by an empty line, so the header counts 3.
    const auto on = convertFile(Source::AutoHotKey, path, {true, false, false, true, true});
    ASSERT_TRUE(on.has_value());
    EXPECT_TRUE(on->startsWith(QStringLiteral("# Converted 3 matches")));
    EXPECT_TRUE(
        on->endsWith(QStringLiteral("matches:\r\n  - trigger: \"a\"\r\n    replace: \"x\"\r\n\r\n"
                                    "  - trigger: \"b\"\r\n    replace: \"x\"\r\n\r\n"
                                    "  - trigger: \"B\"\r\n    replace: \"x\"\r\n\r\n")))
        << on->toStdString();
    // With all switches off, all four lines stay in file order.
    const auto off = convertFile(Source::AutoHotKey, path, {false, false, false, false, false});
    ASSERT_TRUE(off.has_value());
    EXPECT_TRUE(off->startsWith(QStringLiteral("# Converted 4 matches")));
    EXPECT_TRUE(off->contains(QStringLiteral("matches:\r\n  - trigger: \"b\"")));
}

TEST(AhkConverter, NoHotstringGivesAnEmptyMatchesList) {
    mw::test::TempDir dir;
    const QString path = dir.write(QStringLiteral("none.ahk"), "; nothing\n");
    // Zero items still give the header, with the plural "matches", and end with the "matches:"
    // line.
    const auto result = convertFile(Source::AutoHotKey, path, {});
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->startsWith(QStringLiteral("# Converted 0 matches from file:\r\n")));
    EXPECT_TRUE(result->endsWith(QStringLiteral("---\r\nmatches:\r\n")));
}

TEST(ConvertFile, UnreadableFileGivesTheSystemMessage) {
    mw::test::TempDir dir;
    const auto missing =
        convertFile(Source::AutoHotKey, dir.filePath(QStringLiteral("no.ahk")), {});
    ASSERT_FALSE(missing.has_value());
    // The file name is missing, so the title is the application name and the text is the system's
    // message, checked only as non-empty. A directory path also fails.
    EXPECT_EQ(missing.error().title, QStringLiteral("Matchwright"));
    EXPECT_FALSE(missing.error().text.isEmpty());
    EXPECT_FALSE(convertFile(Source::TextBlaze, dir.path(), {}).has_value());
}
