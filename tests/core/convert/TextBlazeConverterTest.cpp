/*
 * Tests textBlazeItems, which turns a JSON export into match items or an error with a title and a
 * text. Snippets are found in a top-level "snippets" array or inside folders, in document order. A
 * snippet's name becomes the label only when it is non-empty. Number and boolean values are
 * written as their JSON text, while null, objects and arrays give an empty text. Separate tests
 * pin the format error when no shortcut is found, the parser's message for malformed JSON, and
 * deeply nested input.
 */
#include "core/convert/TextBlazeConverter.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::convert;

namespace {
QString item(const QString& trigger, const QString& replacement, const QString& label = {}) {
    return matchItem(trigger, replacement, label);
}
} // namespace

TEST(TextBlazeConverter, Snippets) {
    struct Case {
        const char* name;
        QByteArray json;
        ItemList expected;
    };
    // In the second case, a snippet without text still converts, with an empty replacement. A
    // snippet without a shortcut is dropped without moving other snippets' fields.
    const Case cases[] = {
        {"two folders in document order",
         R"({"version":2,"folders":[
              {"name":"B","snippets":[{"name":"Sig","shortcut":"/sig","text":"Best\nMe"}]},
              {"name":"A","snippets":[{"shortcut":"/a","text":"1","name":""},
                                      {"shortcut":"/b","text":"2","name":"Two"}]}]})",
         {item("/sig", "Best\nMe", "Sig"), item("/a", "1"), item("/b", "2", "Two")}},
        {"missing members stay with their own snippet",
         R"({"snippets":[{"shortcut":"x"},{"name":"N","shortcut":"y","text":"t"},
                         {"text":"no shortcut","name":"skip"}]})",
         {item("x", ""), item("y", "t", "N")}},
        {"texts of non-strings",
         R"({"snippets":[{"shortcut":7,"text":true,"name":null},{"shortcut":"o","text":{"a":1},"name":[1]}]})",
         {item("7", "true"), item("o", "")}},
        {"a shortcut that gives no text is no match",
         R"({"snippets":[{"shortcut":null,"text":"a"},{"shortcut":[],"text":"b"},
                         {"shortcut":"","text":"c"},{"shortcut":"k","text":"d"}]})",
         {item("k", "d")}},
        {"escapes resolved, values copied unchanged",
         "\xEF\xBB\xBF{\"snippets\":[{\"shortcut\":\"q\\\"\",\"text\":\"caf\\u00e9 "
         "\\\\\",\"name\":\"\"}]}",
         {item("q\"", QStringLiteral("caf\u00e9 \\"))}},
    };
    for (const Case& c : cases) {
        const auto items = textBlazeItems(c.json);
        ASSERT_TRUE(items.has_value()) << c.name << ": " << items.error().text.toStdString();
        EXPECT_EQ(*items, c.expected) << c.name;
    }
}

TEST(TextBlazeConverter, NoShortcutIsTheFormatError) {
    // Missing snippets, an empty snippets array and a top-level array all give the same format
    // error rather than an empty list.
    for (const QByteArray& json : {QByteArray(R"({"folders":[{"items":[]}]})"),
                                   QByteArray(R"({"snippets":[]})"), QByteArray("[]")}) {
        const auto items = textBlazeItems(json);
        ASSERT_FALSE(items.has_value()) << json.constData();
        EXPECT_EQ(items.error().title, QStringLiteral("Invalid TextBlaze export file"));
        EXPECT_EQ(
            items.error().text,
            QStringLiteral(
                "Unable to find any triggers in file\r\nSelect a TextBlaze JSON export file"));
    }
}

TEST(TextBlazeConverter, InvalidJsonGivesTheReadersMessage) {
    // Truncated JSON is reported with the parser's own text under the generic title, which sets it
    // apart from the format error.
    const auto items = textBlazeItems(R"({"snippets": [)");
    ASSERT_FALSE(items.has_value());
    EXPECT_EQ(items.error().title, QStringLiteral("Matchwright"));
    EXPECT_TRUE(items.error().text.contains(QStringLiteral("parse error")))
        << items.error().text.toStdString();
}

TEST(TextBlazeConverter, DeepNestingIsNoProblem) {
    // Wraps the snippets in 5000 levels of objects inside arrays; the snippet at that depth must
    // still be found, not lost or turned into an error.
    QByteArray json;
    for (int i = 0; i < 5000; ++i)
        json += "{\"a\":[";
    json += R"({"snippets":[{"shortcut":"deep","text":"x"}]})";
    for (int i = 0; i < 5000; ++i)
        json += "]}";
    const auto items = textBlazeItems(json);
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ(*items, ItemList{item("deep", "x")});
}
