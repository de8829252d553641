/*
 * Tests the CSV reader and the per-source conversion built on it. CsvReader::next fills a field
 * list with one record and returns true, returns false at the end, or returns a CsvFault. The
 * fault gives its kind, a 1-based record and field number, and the offending character. The first
 * record fixes how many fields every record must have. csvItems decodes the bytes, checks the
 * source's expected field count against the first record and picks the trigger, replacement and
 * label fields. Faults come back as titled messages.
 */
#include "core/convert/CsvReader.h"
#include "core/convert/CsvSources.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::convert;

namespace {

// All records of `text`, or the first fault.
std::expected<QList<QStringList>, CsvFault> readAll(const QString& text) {
    // The same field list is handed to every call, so next must replace its contents each time.
    // Each record is copied into records before the next read.
    CsvReader reader(text);
    QList<QStringList> records;
    QStringList fields;
    for (;;) {
        const auto got = reader.next(fields);
        if (!got)
            return std::unexpected(got.error());
        if (!*got)
            return records;
        records.append(fields);
    }
}

QString item(const QString& trigger, const QString& replacement, const QString& label = {}) {
    return matchItem(trigger, replacement, label);
}

} // namespace

TEST(CsvReader, ReadingRules) {
    struct Case {
        const char* name;
        QString text;
        QList<QStringList> records;
    };
    using L = QStringList;
    // Empty text gives no record, and a final line break adds none. CR, LF and CR LF each end a
    // record. A quote opens a quoted field only as the field's first character; inside, commas and
    // line breaks are data and "" is one quote. Blanks are kept. An empty line is one empty field,
    // and a trailing comma adds an empty field.
    const Case cases[] = {
        {"empty text", QString(), {}},
        {"final line end adds no record",
         QStringLiteral("a,b\r\nc,d\r\n"),
         {L{"a", "b"}, L{"c", "d"}}},
        {"CR, LF and CR LF", QStringLiteral("a\rb\nc\r\nd"), {L{"a"}, L{"b"}, L{"c"}, L{"d"}}},
        {"quoted commas and line breaks",
         QStringLiteral("\"x,y\",\"1\r\n2\"\n\"\",\"\"\"q\"\"\""),
         {L{"x,y", "1\r\n2"}, L{"", "\"q\""}}},
        {"quotes inside an unquoted field are ordinary",
         QStringLiteral("a\"b,c\""),
         {L{"a\"b", "c\""}}},
        {"blanks are kept, so a blank before a quote unquotes",
         QStringLiteral(" \"a\" , b"),
         {L{" \"a\" ", " b"}}},
        {"empty line is a record of one field", QStringLiteral("a\n\nb"), {L{"a"}, L{""}, L{"b"}}},
        {"trailing comma is an empty field", QStringLiteral("a,\nb,"), {L{"a", ""}, L{"b", ""}}},
    };
    for (const Case& c : cases) {
        const auto got = readAll(c.text);
        ASSERT_TRUE(got.has_value()) << c.name << ": " << got.error().message().toStdString();
        EXPECT_EQ(*got, c.records) << c.name;
    }
}

TEST(CsvReader, FaultsNameTheRecordAndField) {
    struct Case {
        const char* name;
        QString text;
        CsvFault::Kind kind;
        qsizetype record;
        qsizetype field;
    };
    using K = CsvFault::Kind;
    // A field-count fault names the field where the mismatch shows. Against a count of 2, "c,d,e"
    // fails at field 3, the first extra one. Against 3, "d,e" fails at field 2, the last one
    // present, and an empty line fails at field 1. A backslash does not escape: in "\"b\\\"c\""
    // the field closes after the backslash and "c" follows, so field 2 has the wrong format. A tab
    // inside quotes and a control character outside them are both invalid.
    const Case cases[] = {
        {"too many fields", QStringLiteral("a,b\nc,d,e\n"), K::WrongFieldCount, 2, 3},
        {"too few fields", QStringLiteral("a,b,c\nd,e\n"), K::WrongFieldCount, 2, 2},
        {"empty line", QStringLiteral("a,b,c\n\nd,e,f\n"), K::WrongFieldCount, 2, 1},
        {"final empty line", QStringLiteral("a,b,c\nd,e,f\n\n"), K::WrongFieldCount, 3, 1},
        {"quoted line break is one record", QStringLiteral("\"a\nb\",c\nd,e\nf\n"),
         K::WrongFieldCount, 3, 1},
        {"text after closing quote", QStringLiteral("\"a\",\"b\\\"c\"\n"), K::WrongFormat, 1, 2},
        {"blank after closing quote", QStringLiteral("x,y\n\"a\" ,b\n"), K::WrongFormat, 2, 1},
        {"end of file in quotes", QStringLiteral("a,b\nc,\"d\n"), K::WrongFormat, 2, 2},
        {"tab in quotes", QStringLiteral("a,b,c\nd,\"e\tf\",g\n"), K::InvalidCharacter, 2, 2},
        {"control character unquoted", QStringLiteral("a\x01,b"), K::InvalidCharacter, 1, 1},
    };
    for (const Case& c : cases) {
        const auto got = readAll(c.text);
        ASSERT_FALSE(got.has_value()) << c.name;
        EXPECT_EQ(got.error().kind, c.kind) << c.name;
        EXPECT_EQ(got.error().record, c.record) << c.name;
        EXPECT_EQ(got.error().field, c.field) << c.name;
    }
}

TEST(CsvReader, FaultMessages) {
    // message() joins "CSV reader error", the fault text and the record/field line with CR LF.
    EXPECT_EQ((CsvFault{CsvFault::Kind::WrongFieldCount, 3, 1, 0}).message(),
              QStringLiteral("CSV reader error\r\nWrong number of fields.\r\n"
                             "Record #: 3; Field #: 1 (both start from 1)"));
    EXPECT_EQ((CsvFault{CsvFault::Kind::WrongFormat, 1, 2, 0}).faultText(),
              QStringLiteral("Wrong format of field value."));
    // The character code is written as eight lowercase hex digits, so 0x1f becomes 0000001f.
    EXPECT_EQ((CsvFault{CsvFault::Kind::InvalidCharacter, 2, 2, u'\t'}).faultText(),
              QStringLiteral("Invalid character (HexCode = 00000009). Input file is invalid."));
    EXPECT_EQ((CsvFault{CsvFault::Kind::InvalidCharacter, 2, 2, 0x1f}).faultText(),
              QStringLiteral("Invalid character (HexCode = 0000001f). Input file is invalid."));
}

TEST(CsvSources, FieldsOfEachSource) {
    QStringList aText;
    // This source has 31 fields. The header row holds "f1" to "f31"; the data row copies it and
    // replaces the 1-based fields 5, 21 and 23, which are indexes 4, 20 and 22.
    for (int i = 1; i <= 31; ++i)
        aText.append(QStringLiteral("\"f%1\"").arg(i));
    const QByteArray aTextHeader = aText.join(u',').toUtf8();
    aText[4] = QStringLiteral("\"tr\"");
    aText[20] = QStringLiteral("\"rep\"");
    aText[22] = QStringLiteral("\"lab\"");
    const QByteArray aTextRow = aText.join(u',').toUtf8();

    struct Case {
        const char* name;
        CsvSource source;
        QByteArray bytes;
        ItemList expected;
    };
    // With three fields, the order is trigger, replacement, label. An empty label gives an item
    // without a label, but a single blank is kept as the label. In the five-field source the
    // header is skipped; field 2 is the trigger, field 5 the replacement and field 1 the label.
    const Case cases[] = {
        {"Beeftext without label",
         CsvSource::Beeftext,
         "\"btw\",\"by the way\",\"\"\r\n",
         {item(QStringLiteral("btw"), QStringLiteral("by the way"))}},
        {"Beeftext with label",
         CsvSource::Beeftext,
         "\"btw\",\"by the way\",\"Common\"",
         {item(QStringLiteral("btw"), QStringLiteral("by the way"), QStringLiteral("Common"))}},
        {"blank label counts",
         CsvSource::TextExpander,
         "a,b, \n",
         {item(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" "))}},
        {"quoted line break and doubled quote",
         CsvSource::Beeftext,
         "\"sig\",\"Best,\r\n\"\"Me\"\"\",\"\"",
         {item(QStringLiteral("sig"), QStringLiteral("Best,\r\n\"Me\""))}},
        {"PhraseExpander skips its header, label from field 1",
         CsvSource::PhraseExpander,
         "Description,Shortcut,x,y,Content\nL1,t1,,,r1\n,t2,,,r2\n",
         {item(QStringLiteral("t1"), QStringLiteral("r1"), QStringLiteral("L1")),
          item(QStringLiteral("t2"), QStringLiteral("r2"))}},
        {"aText fields 5, 21 and 23 from the first record after the header",
         CsvSource::AText,
         aTextHeader + "\n" + aTextRow + "\n",
         {item(QStringLiteral("tr"), QStringLiteral("rep"), QStringLiteral("lab"))}},
        {"byte order mark skipped",
         CsvSource::TextExpander,
         "\xEF\xBB\xBFx,y,z",
         {item(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"))}},
        {"with or without final line end alike",
         CsvSource::TextExpander,
         "a,b,\nc,d,",
         {item(QStringLiteral("a"), QStringLiteral("b")),
          item(QStringLiteral("c"), QStringLiteral("d"))}},
    };
    for (const Case& c : cases) {
        const auto items = csvItems(c.bytes, c.source);
        ASSERT_TRUE(items.has_value()) << c.name << ": " << items.error().text.toStdString();
        EXPECT_EQ(*items, c.expected) << c.name;
    }
}

TEST(CsvSources, WrongFieldCountIsTheSourcesFormatError) {
    struct Case {
        CsvSource source;
        QByteArray bytes;
        const char* title;
        const char* text;
    };
    // The expected counts are 3, 3, 31 and 5. Empty input counts as a record of 0 fields. Each
    // error title names its source.
    const Case cases[] = {
        {CsvSource::TextExpander, "a,b,c,d\ne,f,g,h\n", "Invalid TextExpander export file",
         "Selected file is not correctly formatted\r\nIt contains 4 fields but 3 are expected"},
        {CsvSource::Beeftext, "", "Invalid Beeftext export file",
         "Selected file is not correctly formatted\r\nIt contains 0 fields but 3 are expected"},
        {CsvSource::AText, "a,b,c\n", "Invalid aText export file",
         "Selected file is not correctly formatted\r\nIt contains 3 fields but 31 are expected"},
        {CsvSource::PhraseExpander, "a,b,c\n", "Invalid PhraseExpander export file",
         "Selected file is not correctly formatted\r\nIt contains 3 fields but 5 are expected"},
    };
    for (const Case& c : cases) {
        const auto items = csvItems(c.bytes, c.source);
        ASSERT_FALSE(items.has_value()) << c.title;
        EXPECT_EQ(items.error().title, QString::fromUtf8(c.title));
        EXPECT_EQ(items.error().text, QString::fromUtf8(c.text));
    }
}

TEST(CsvSources, ReadingFaultsStopTheConversion) {
    struct Case {
        QByteArray bytes;
        const char* lastLines;
    };
    // Reader faults stop the conversion even where the first record's count would also be wrong.
    // They come back with the application title and the reader's full message.
    const Case cases[] = {
        {"a,b,c\n\nd,e,f\n",
         "Wrong number of fields.\r\nRecord #: 2; Field #: 1 (both start from 1)"},
        {"a,b,c\nd,e,f\n\n",
         "Wrong number of fields.\r\nRecord #: 3; Field #: 1 (both start from 1)"},
        {"a,b,c\nd,\"e\tf\",g\n",
         "Invalid character (HexCode = 00000009). Input file is invalid.\r\n"
         "Record #: 2; Field #: 2 (both start from 1)"},
        // A fault in the second record is found before the first record's field count is judged.
        {"a,b,c,d\n\"x\"y\n",
         "Wrong format of field value.\r\nRecord #: 2; Field #: 1 (both start from 1)"},
    };
    for (const Case& c : cases) {
        const auto items = csvItems(c.bytes, CsvSource::TextExpander);
        ASSERT_FALSE(items.has_value()) << c.lastLines;
        EXPECT_EQ(items.error().title, QStringLiteral("Matchwright"));
        EXPECT_EQ(items.error().text,
                  QStringLiteral("CSV reader error\r\n") + QString::fromUtf8(c.lastLines));
    }
}
