/*
 * Checks that each converter, run through convertFile, leaves out the source items that lack a
 * trigger. The result header must give the converted count and, on a separate line, how many were
 * skipped. Each case writes its bytes to a temporary file and converts with default switches. The
 * result is then split on CRLF and the header lines are checked by position. A second test pins
 * composeResult's optional skipped-count argument.
 */
#include "core/convert/Converters.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace mw::convert;

namespace {

// A CSV record of `count` quoted fields, all empty but those given (numbered from 1).
QByteArray csvRecord(int count, const QList<std::pair<int, QByteArray>>& values) {
    // Every field starts as an empty quoted pair, and the one-based numbers are shifted to
    // indexes. For example, csvRecord(3, {{2, "x"}}) gives "","x","" followed by CRLF.
    QByteArrayList fields(count, QByteArray("\"\""));
    for (const auto& [number, value] : values)
        fields[number - 1] = '"' + value + '"';
    return fields.join(',') + "\r\n";
}

} // namespace

// Every converter leaves out the source items that have no trigger; the result's header then
// says how many, on its own line after the source path, and the result still loads.
TEST(ConvertSkipped, HeaderCountsItemsLeftOutForWantOfATrigger) {
    struct Case {
        const char* name;
        Source source;
        QByteArray bytes;
        int converted;
        const char* skippedLine; // nullptr: none
    };
    // In the textblaze case, the empty, missing and null shortcuts give the three skipped items.
    // The bare 5 in the array counts neither as converted nor as skipped, as the aText header
    // record does.
    const Case cases[] = {
        {"ahk: an empty abbreviation", Source::AutoHotKey, "::a::1\n::::none\n::::x\n::b::\n", 1,
         "# Skipped 2 items without a trigger"},
        {"ahk: nothing left out", Source::AutoHotKey, "::a::1\n; ::::x\n", 1, nullptr},
        {"beeftext", Source::Beeftext, "\"\",\"x\",\"\"\r\n\"t\",\"y\",\"\"\r\n", 1,
         "# Skipped 1 item without a trigger"},
        {"textexpander", Source::TextExpander, "\"\",\"x\",\"\"\r\n\"\",\"y\",\"L\"\r\n", 0,
         "# Skipped 2 items without a trigger"},
        {"atext: the header record is no item", Source::AText,
         csvRecord(31, {{5, "Abbreviation"}, {21, "Content"}}) + csvRecord(31, {{21, "x"}}) +
             csvRecord(31, {{5, "k"}, {21, "v"}}),
         1, "# Skipped 1 item without a trigger"},
        {"phraseexpander", Source::PhraseExpander,
         "Description,Shortcut,Folder,Type,Content\r\nL,,,,x\r\n,k,,,v\r\n,,,,y\r\n", 1,
         "# Skipped 2 items without a trigger"},
        {"textblaze: snippets without a shortcut text, a non-object is no snippet",
         Source::TextBlaze,
         R"({"snippets":[{"shortcut":"","text":"a"},{"text":"b"},{"shortcut":null},
                         {"shortcut":"k","text":"d"},5]})",
         1, "# Skipped 3 items without a trigger"},
        {"textblaze: nothing left out", Source::TextBlaze, R"({"snippets":[{"shortcut":"k"}]})", 1,
         nullptr},
        {"abreevy8: a record with an empty trigger; other lines are no records", Source::ABreevy8,
         "<aBreevy8 ><a a=\"\" d=\"\" e=\"x\" c=\"\"/><a a=\"k\" d=\"\" e=\"Best\nMe\" "
         "c=\"\"/>\n</aBreevy8>\n",
         1, "# Skipped 1 item without a trigger"},
    };
    for (const Case& c : cases) {
        mw::test::TempDir dir;
        const QString path = dir.write(QStringLiteral("source"), c.bytes);
        // The empty braces pass the default switches.
        const auto result = convertFile(c.source, path, {});
        ASSERT_TRUE(result.has_value()) << c.name << ": " << result.error().text.toStdString();
        const QStringList lines = result->split(QStringLiteral("\r\n"));
        // The five lines are the count, the path, the optional skipped line, the hint and the
        // document marker.
        ASSERT_GE(lines.size(), 5) << c.name;
        EXPECT_EQ(lines[0],
                  c.converted == 1
                      ? QStringLiteral("# Converted 1 match from file:")
                      : QStringLiteral("# Converted %1 matches from file:").arg(c.converted))
            << c.name;
        EXPECT_EQ(lines[1], QStringLiteral("# ") + path) << c.name;
        // The hint moves down from index 2 to index 3 when the skipped line sits at index 2.
        const qsizetype hint = c.skippedLine != nullptr ? 3 : 2;
        if (c.skippedLine != nullptr)
            EXPECT_EQ(lines[2], QString::fromUtf8(c.skippedLine)) << c.name;
        EXPECT_EQ(lines[hint], QStringLiteral("# After review save as YML match file")) << c.name;
        EXPECT_EQ(lines[hint + 1], QStringLiteral("---")) << c.name;
        // Counting the item prefixes checks that the number of emitted items matches the count the
        // header states.
        EXPECT_EQ(result->count(QStringLiteral("- trigger: ")), c.converted) << c.name;
    }
}

TEST(ConvertSkipped, ComposeResultAddsTheLineOnlyWhenItemsWereSkipped) {
    const QString path = QStringLiteral("/p/x.csv");
    // A count of 0 gives the same text as leaving the argument out. A count of 5 adds a plural
    // line between the path and the hint.
    EXPECT_EQ(composeResult({}, path, 0), composeResult({}, path));
    EXPECT_EQ(composeResult({}, path, 5),
              QStringLiteral("# Converted 0 matches from file:\r\n# /p/x.csv\r\n"
                             "# Skipped 5 items without a trigger\r\n"
                             "# After review save as YML match file\r\n---\r\nmatches:\r\n"));
}
