/*
 * Runs the Source::TextExpander conversion on each CSV file in a corpus folder and skips the test
 * when the folder is absent. The outcome for each file is predicted from its raw lines. A file
 * with a backslash-quote must fail with the CSV reader error naming the record and field of the
 * first such line. Any other file must convert into a loadable match file whose count and triggers
 * agree with its distinct lines and first fields.
 */
#include "core/convert/Converters.h"
#include "core/model/MatchFile.h"
#include "core/text/Lines.h"
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

using namespace mw::convert;

// Real TextExpander exports: one snippet per line, three quoted fields. Five of them write the
// quotes inside their HTML as \" instead of doubling them, which the CSV rules reject at the
// first such quote.
TEST(TextExpanderCorpus, EveryExportConvertsOrStopsWhereTheBackslashQuoteIs) {
    const QDir corpus(QStringLiteral(MATCHWRIGHT_CORPUS "/textexpander"));
    if (!corpus.exists())
        GTEST_SKIP() << "corpus not present";
    const QStringList names = corpus.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    // Fixing the number of files makes an added or missing export fail the test instead of
    // silently changing what is covered.
    ASSERT_EQ(names.size(), 15);
    int rejected = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = corpus.filePath(name);
        const QStringList lines = mw::text::splitLines(QString::fromUtf8(mw::test::readAll(path)));
        const auto result = convertFile(Source::TextExpander, path, {});

        // Finds the first line holding a backslash-quote; records are numbered from 1, hence
        // badLine + 1 in the message.
        qsizetype badLine = -1;
        for (qsizetype i = 0; i < lines.size() && badLine < 0; ++i) {
            if (lines.at(i).contains(QStringLiteral("\\\"")))
                badLine = i;
        }
        if (badLine >= 0) {
            ++rejected;
            const QString& line = lines.at(badLine);
            // The field number is the count of "," separators before the bad quote, plus one. For
            // example, a backslash-quote in the third field follows two separators, which gives 3.
            const qsizetype field =
                line.left(line.indexOf(QStringLiteral("\\\""))).count(QStringLiteral("\",\"")) + 1;
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().text,
                      QStringLiteral("CSV reader error\r\nWrong format of field value.\r\n"
                                     "Record #: %1; Field #: %2 (both start from 1)")
                          .arg(badLine + 1)
                          .arg(field));
            continue;
        }

        ASSERT_TRUE(result.has_value()) << result.error().text.toStdString();
        QSet<QString> triggers;
        for (const QString& line : lines)
            triggers.insert(line.section(QStringLiteral("\",\""), 0, 0).mid(1));
        // Duplicate lines count once because duplicate removal is on by default. This holds only
        // while identical lines are the only duplicates in these files.
        const qsizetype distinct = QSet<QString>(lines.begin(), lines.end()).size();
        EXPECT_TRUE(result->startsWith(
            QStringLiteral("# Converted %1 matches from file:\r\n").arg(distinct)));

        // The values hold no quote or backslash, so the result is a match file as it stands.
        const auto document = mw::yaml::parseYaml(result->toUtf8());
        ASSERT_TRUE(document.has_value()) << document.error().message.toStdString();
        const auto matches = mw::model::matchesOf(*document);
        ASSERT_EQ(matches.count(), distinct);
        QSet<QString> converted;
        for (int i = 0; i < matches.count(); ++i) {
            converted.insert(matches.element(i).lookup("trigger").text());
            EXPECT_FALSE(matches.element(i).lookup("replace").text().isEmpty());
        }
        EXPECT_EQ(converted, triggers);
    }
    // Exactly five files must be rejected.
    EXPECT_EQ(rejected, 5);
}
