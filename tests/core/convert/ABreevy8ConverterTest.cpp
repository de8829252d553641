/*
 * Tests the converter for an XML-like export format. In each record, attribute a becomes the
 * trigger, d the label and e the replacement. delimitedValue pulls the text between a start and an
 * end marker. abreevy8Items reads every record after checking that the root tag opens the first
 * line. convertFile runs the whole conversion from a path, with option switches.
 */
#include "core/convert/ABreevy8Converter.h"
#include "core/convert/Converters.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace mw::convert;

namespace {
// Matches how the converter emits items: an item without a label is preceded by CR LF, while a
// labelled item is not.
QString item(const QString& trigger, const QString& replacement, const QString& label = {}) {
    return label.isEmpty() ? QStringLiteral("\r\n") + matchItem(trigger, replacement)
                           : matchItem(trigger, replacement, label);
}
} // namespace

// The search for the end marker starts one character after the start marker. An end marker right
// after the start is therefore missed: "<x></x>a</x>" gives "</x>a". A missing start or end gives
// an empty value.
TEST(ABreevy8Converter, DelimitedValueSkipsTheValuesFirstCharacter) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"<x>value</x>", "value"},
        {"<x></x>", ""},           // the end right behind the start is not seen
        {"<x></x>a</x>", "</x>a"}, // ... so the next one ends the value
        {"<x>v", ""},              // no end
        {"no start</x>", ""},
        {"<x>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(delimitedValue(QString::fromUtf8(c.line), u"<x>", u"</x>"),
                  QString::fromUtf8(c.expected))
            << c.line;
}

// Values are kept as written, and entities are not decoded; several records may share one line. A
// raw line break inside e ends the expansion early, giving an empty replacement, and the text
// after it has no trigger and is dropped.
TEST(ABreevy8Converter, Records) {
    struct Case {
        const char* name;
        QByteArray bytes;
        ItemList expected;
    };
    const Case cases[] = {
        {"two records on one line",
         "<aBreevy8 version=\"1\"><a a=\"btw\" d=\"Common\" e=\"by the way\" c=\"0\"/>"
         "<a a=\"ty\" d=\"\" e=\"thank you\" c=\"0\"/></aBreevy8>\r\n",
         {item("btw", "by the way", "Common"), item("ty", "thank you")}},
        {"empty expansion",
         "<aBreevy8 ><a a=\"x\" d=\"\" e=\"\" c=\"\"/></aBreevy8>",
         {item("x", "")}},
        {"entities are kept",
         "<aBreevy8 v=\"2\"><a a=\"q\" d=\"\" e=\"say &quot;hi&quot; &amp; go\" c=\"1\"/>\n",
         {item("q", "say &quot;hi&quot; &amp; go")}},
        {"a raw line break starts a record without trigger, which is left out",
         "<aBreevy8 ><a a=\"sig\" d=\"\" e=\"Best\nMe\" c=\"1\"/>\n",
         {item("sig", "")}},
        {"byte order mark skipped",
         "\xEF\xBB\xBF<aBreevy8 ><a a=\"k\" d=\"L\" e=\"v\" c=\"\"/>",
         {item("k", "v", "L")}},
        {"no record", "<aBreevy8 version=\"1\"></aBreevy8>", {}},
    };
    for (const Case& c : cases) {
        const auto items = abreevy8Items(c.bytes);
        ASSERT_TRUE(items.has_value()) << c.name;
        EXPECT_EQ(*items, c.expected) << c.name;
    }
}

// The first line must begin exactly with "<aBreevy8 ", trailing blank included. Other letter case,
// a missing blank, a leading blank or empty input all fail with the same title and text.
TEST(ABreevy8Converter, RootMustOpenTheFirstLineExactly) {
    for (const QByteArray& bytes : {QByteArray("<abreevy8 ><a a=\"x\" d=\"\" e=\"y\" c=\"\"/>"),
                                    QByteArray("<aBreevy8><a a=\"x\" d=\"\" e=\"y\" c=\"\"/>"),
                                    QByteArray(" <aBreevy8 >"), QByteArray()}) {
        const auto items = abreevy8Items(bytes);
        ASSERT_FALSE(items.has_value()) << bytes.constData();
        EXPECT_EQ(items.error().title, QStringLiteral("Invalid aBreevy8 export file"));
        EXPECT_EQ(items.error().text, QStringLiteral("Selected file is not correctly formatted"));
    }
}

TEST(ABreevy8Converter, ResultWithSortOffAndSeparatorBeforeWord) {
    mw::test::TempDir dir;
    const QString path = dir.write(QStringLiteral("x.bvy"),
                                   "<aBreevy8 ><a a=\"zz\" d=\"\" e=\"1\" c=\"\"/><a a=\"aa\" "
                                   "d=\"L\" e=\"2\" c=\"\"/>\r\n");
    // With these switches the items keep file order ("zz" before "aa"), and each item gets an
    // empty line before "word: true".
    const auto result = convertFile(Source::ABreevy8, path, {false, true, false, true, true});
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->endsWith(QStringLiteral(
        "matches:\r\n\r\n  - trigger: \"zz\"\r\n    replace: \"1\"\r\n\r\n    word: true\r\n"
        "  - trigger: \"aa\"\r\n    replace: \"2\"\r\n    label: \"L\"\r\n\r\n    word: true\r\n")))
        << result->toStdString();
}
