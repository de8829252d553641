/*
 * Tests exporting a match file to CSV. csvExportText turns a parsed YAML document into the header
 * row plus one row per match that has a single trigger. buildCsvExport parses a file and gives
 * either that text or the parser's error. writeCsvExport writes the text into an output folder
 * under the match file's base name with a .csv suffix. Further helpers check for a matches
 * section, build the output path and word the user messages.
 */
#include "core/convert/CsvExport.h"
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mw::convert;
using mw::test::TempDir;

namespace {
// Header that every export starts with: every name double-quoted, ending in CR LF.
const QString kHeader = QStringLiteral("\"Trigger\",\"Replace\",\"Label\",\"Word\",\"Case\"\r\n");

QString exportOf(const QByteArray& yaml) {
    // A parse failure is recorded as a test failure, and the empty string returned then fails the
    // comparison as well.
    const auto document = mw::yaml::parseYaml(yaml);
    EXPECT_TRUE(document.has_value());
    return document ? csvExportText(*document) : QString();
}
} // namespace

TEST(CsvExport, ExampleFileByteForByte) {
    const QString fixture = QStringLiteral(MATCHWRIGHT_FIXTURES "/convert/export-example.yml");
    TempDir out;
    const auto text = buildCsvExport(fixture);
    ASSERT_TRUE(text.has_value());
    const auto path = writeCsvExport(*text, fixture, out.path());
    ASSERT_TRUE(path.has_value()) << path.error().toStdString();
    EXPECT_EQ(*path, QDir::toNativeSeparators(out.filePath(QStringLiteral("export-example.csv"))));
    // The comparison is of raw bytes against the stored expected file.
    EXPECT_EQ(mw::test::readAll(*path), mw::test::readAll(QStringLiteral(
                                            MATCHWRIGHT_FIXTURES "/convert/export-example.csv")));
}

TEST(CsvExport, Rows) {
    struct Case {
        const char* name;
        QByteArray yaml;
        QString rows; // after the header
    };
    // Fields are double-quoted with inner quotes doubled, and a key that is absent gives an empty
    // unquoted field. A present label, even if null, gives two quotes. Matches with a triggers
    // list or a regex give no row, and a missing or non-sequence "matches" gives the header alone.
    // A mapping as the replacement gives "", and propagate_case fills the last column. Line breaks
    // become blanks, while an empty or blank-only line becomes a blank, two backslashes, "n" and a
    // blank.
    const Case cases[] = {
        {"quote doubled, comma kept inside",
         "matches:\n  - trigger: 'a\"b'\n    replace: \"x, y\"\n",
         QStringLiteral("\"a\"\"b\",\"x, y\",,,\r\n")},
        {"empty label gives two quotes, missing label nothing",
         "matches:\n  - trigger: a\n    label: ''\n  - trigger: b\n    label:\n",
         QStringLiteral("\"a\",,\"\",,\r\n\"b\",,\"\",,\r\n")},
        {"only triggers and regex give the header alone",
         "matches:\n  - triggers: [a, b]\n    replace: x\n  - regex: r\n    replace: y\n",
         {}},
        {"no matches key", "imports: [a.yml]\n", {}},
        {"matches not a sequence", "matches: {trigger: a}\n", {}},
        {"collections give an empty text; other keys are ignored",
         "matches:\n  - trigger: a\n    replace: {x: 1}\n    propagate_case: true\n    vars: []\n",
         QStringLiteral("\"a\",\"\",,,\"true\"\r\n")},
        {"block scalar flattened",
         "matches:\n  - trigger: b\n    replace: |\n      first\n\n      last\n",
         QStringLiteral("\"b\",\"first \\\\n last \",,,\r\n")},
        {"continuation blanks stay, blank-only lines become \\\\n",
         "matches:\n  - trigger: c\n    replace: \"one\\n   \\n  two\\t\"\n",
         QStringLiteral("\"c\",\"one \\\\n   two\t\",,,\r\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exportOf(c.yaml), kHeader + c.rows) << c.name;
}

TEST(CsvExport, FlattenRow) {
    // flattenRow turns each CR LF, CR or LF into one blank, and a doubled break into " \\n ".
    // "x\r\n\r\ny" gives "x \\n y". Blanks and tabs at the very end of the row are removed.
    EXPECT_EQ(flattenRow(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(flattenRow(QStringLiteral("\"x\r\n\r\ny\"")), QStringLiteral("\"x \\\\n y\""));
    EXPECT_EQ(flattenRow(QStringLiteral("\"x\ry\n\"")), QStringLiteral("\"x y \""));
    EXPECT_EQ(flattenRow(QStringLiteral("a \t")), QStringLiteral("a"));
}

TEST(CsvExport, MatchesSectionIsLookedForInTheFileOnDisk) {
    TempDir dir;
    // The check is a plain text search of the file, so even a commented "matches:" counts as
    // found. The result is empty when the key is found and a message otherwise.
    EXPECT_FALSE(checkMatchesSection(dir.write(QStringLiteral("a.yml"), "# matches: later\n")));
    EXPECT_FALSE(checkMatchesSection(dir.write(QStringLiteral("b.yml"), "matches:\n")));
    // The search is case-sensitive, so "Matches:" is not found.
    const auto none = checkMatchesSection(dir.write(QStringLiteral("c.yml"), "Matches:\n  - x\n"));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->title, QStringLiteral("No matches section"));
    EXPECT_EQ(none->text, QStringLiteral("No matches section found in current file"));
    // A file that cannot be read also gives a message.
    EXPECT_TRUE(checkMatchesSection(dir.filePath(QStringLiteral("missing.yml"))).has_value());
}

TEST(CsvExport, ParserErrorIsHandedBackAndNothingIsWritten) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("bad.yml"), "matches:\n  - trigger: x: y\n");
    const auto text = buildCsvExport(file);
    ASSERT_FALSE(text.has_value());
    EXPECT_TRUE(text.error().message.startsWith(QStringLiteral("(2:")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("bad.csv"))));
    // The log entry is the fixed lead-in, the file path and the parser message, joined with CR LF.
    EXPECT_EQ(csvExportParserErrorEntry(file, text.error().message),
              QStringLiteral("YAML parser error on loading file:\r\n") + file +
                  QStringLiteral("\r\nError message with line and column number:\r\n") +
                  text.error().message);
}

TEST(CsvExport, NameAndOverwrite) {
    TempDir dir;
    // Only the last suffix is replaced ("a.b.yml" gives "a.b.csv"), and the path comes back with
    // native separators.
    EXPECT_EQ(csvExportPath(QStringLiteral("/m/personal.yml"), dir.path()),
              QDir::toNativeSeparators(dir.filePath(QStringLiteral("personal.csv"))));
    EXPECT_EQ(csvExportPath(QStringLiteral("/m/a.b.yml"), dir.path()),
              QDir::toNativeSeparators(dir.filePath(QStringLiteral("a.b.csv"))));

    const QString match = dir.write(QStringLiteral("m/p.yml"), "matches:\n");
    ASSERT_TRUE(writeCsvExport(QStringLiteral("first\r\n"), match, dir.path()).has_value());
    // A second write to the same path replaces the first file. The text is written as UTF-8 with a
    // byte order mark before it.
    const auto second = writeCsvExport(QStringLiteral("\u00e9\r\n"), match, dir.path());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(mw::test::readAll(*second), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));

    // A folder that does not exist makes the write fail with a non-empty message.
    const auto refused =
        writeCsvExport(QStringLiteral("x"), match, dir.filePath(QStringLiteral("no/such")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_FALSE(refused.error().isEmpty());
}

TEST(CsvExport, CreatedQuestion) {
    const CsvExportMessage question = csvCreatedQuestion(QStringLiteral("/out/p.csv"));
    EXPECT_EQ(question.title, QStringLiteral("CSV file created"));
    EXPECT_EQ(question.text, QStringLiteral("CSV file created from match file:\r\n/out/p.csv\r\n"
                                            "Do you want to open the folder now?"));
}
