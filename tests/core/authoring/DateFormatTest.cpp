/*
 * Checks formatDate against chrono-style date specifiers, with moments built by at() and names
 * taken from a DateLocale. A parameterised suite pairs a format with a moment and the exact text
 * expected. Other tests cover refused specifiers, reported by name and position. They also cover
 * how locale tags are looked up and fall back to en-US, and how a locale's own %x or %c format is
 * expanded and can fail. A last test checks that every entry of the string builder's specifier
 * lists formats without error.
 */
#include "core/authoring/DateFormat.h"
#include "core/authoring/DateSpecifiers.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::authoring {
namespace {

// The offset is in seconds, and a positive value is east of UTC: 9 * 3600 + 30 * 60 = 34200 prints
// as +0930 under %z, while the negative case below prints -0530.
LocalMoment at(int y, int mo, int d, int h, int mi, int s, int ms, int offsetSeconds) {
    return {QDate(y, mo, d), QTime(h, mi, s, ms), offsetSeconds};
}

// The instant of chrono's own format table: Sunday 2001-07-08 00:34:59.026 at +09:30.
const LocalMoment kChronoExample = at(2001, 7, 8, 0, 34, 59, 26, 9 * 3600 + 30 * 60);
// Wednesday 2025-03-05 14:07:09 at +05:30.
const LocalMoment kWednesday = at(2025, 3, 5, 14, 7, 9, 0, 5 * 3600 + 30 * 60);

// Format and expected text are UTF-8 literals, turned into QString with fromUtf8, so non-ASCII
// output can be written directly.
struct FormatCase {
    const char* format;
    LocalMoment moment;
    const char* expected;
};

class ChronoFormat : public ::testing::TestWithParam<FormatCase> {};

// On a refusal the assertion prints describeDateFormatError's text, so a failing case names the
// specifier that was rejected.
TEST_P(ChronoFormat, WritesWhatEspansoInserts) {
    const FormatCase& c = GetParam();
    const auto written = formatDate(QString::fromUtf8(c.format), c.moment, fallbackDateLocale());
    ASSERT_TRUE(written.has_value())
        << describeDateFormatError(written.error(), fallbackDateLocale()).toStdString();
    EXPECT_EQ(*written, QString::fromUtf8(c.expected));
}

// Worked %s: 2001-07-08 00:34:59 at +09:30 is 2001-07-07 15:04:59 UTC, which is 994518299. The
// 1969 case at 23:59:59.500 expects -1, so epoch seconds are floored rather than truncated toward
// zero. The 2024-12-30 case is a Monday that opens ISO week 1 of 2025, so %G and %g give the next
// year while %Y stays 2024. %j reaches 366 because 2024 is a leap year.
const FormatCase kChronoCases[] = {
    // chrono's documented examples (seconds 59, milliseconds .026)
    {"%Y|%C|%y|%m|%b|%B|%h", kChronoExample, "2001|20|01|07|Jul|July|Jul"},
    {"%d|%e|%a|%A|%w|%u", kChronoExample, "08| 8|Sun|Sunday|0|7"},
    {"%U|%W|%G|%g|%V|%j", kChronoExample, "28|27|2001|01|27|189"},
    {"%D|%x|%F|%v", kChronoExample, "07/08/01|07/08/2001|2001-07-08| 8-Jul-2001"},
    {"%H|%k|%I|%l|%P|%p|%M|%S", kChronoExample, "00| 0|12|12|am|AM|34|59"},
    {"%f|%.f|%.3f|%.6f|%.9f|%3f|%6f|%9f", kChronoExample,
     "026000000|.026|.026|.026000|.026000000|026|026000|026000000"},
    {"%R|%T|%X|%r", kChronoExample, "00:34|00:34:59|12:34:59 AM|12:34:59 AM"},
    {"%Z|%z|%:z", kChronoExample, "+09:30|+0930|+09:30"},
    {"%c", kChronoExample, "Sun 08 Jul 2001 12:34:59 AM +09:30"},
    {"%+", kChronoExample, "2001-07-08T00:34:59.026+09:30"},
    {"%s", kChronoExample, "994518299"},
    {"a%tb%nc%%d", kChronoExample, "a\tb\nc%d"},
    // padding modifiers on numbers
    {"%-d|%_d|%0e|%-j|%_m|%-H|%-I|%_k|%-Y", kChronoExample, "8| 8|08|189| 7|0|12| 0|2001"},
    // the table of the string builder, where chrono holds
    {"%d/%m/%Y %H:%M", kWednesday, "05/03/2025 14:07"},
    {"%l:%M %p", at(2025, 3, 5, 0, 15, 0, 0, 0), "12:15 AM"},
    {"%l:%M %p", at(2025, 3, 5, 13, 5, 0, 0, 0), " 1:05 PM"},
    {"%I:%M %p", at(2025, 3, 5, 13, 5, 0, 0, 0), "01:05 PM"},
    {"%U %V %W", kWednesday, "09 10 09"},
    {"%D", at(2025, 3, 31, 0, 0, 0, 0, 0), "03/31/25"},
    {"%R %T", kWednesday, "14:07 14:07:09"},
    {"%z %:z %Z", at(2025, 3, 5, 9, 0, 0, 0, -(5 * 3600 + 30 * 60)), "-0530 -05:30 -05:30"},
    {"%%Y", kWednesday, "%Y"},
    {"%j", at(2025, 1, 1, 0, 0, 0, 0, 0), "001"},
    {"%j", at(2024, 12, 31, 0, 0, 0, 0, 0), "366"},
    // ISO week years and the week counts at year boundaries
    {"%Y %G %V %g", at(2024, 12, 30, 0, 0, 0, 0, 0), "2024 2025 01 25"},
    {"%U %W", at(2025, 1, 5, 0, 0, 0, 0, 0), "01 00"},
    // offsets with seconds: the zone name shows them, the offsets leave them out
    {"%Z %z", at(2025, 3, 5, 9, 0, 0, 0, 5 * 3600 + 30 * 60 + 15), "+05:30:15 +0530"},
    {"%Z %z", at(2025, 3, 5, 9, 0, 0, 0, 0), "+00:00 +0000"},
    // years beyond four digits carry their sign
    {"%Y|%-Y|%_Y", at(12345, 1, 1, 0, 0, 0, 0, 0), "+12345|+12345|+12345"},
    {"%s", at(1969, 12, 31, 23, 59, 59, 500, 0), "-1"},
    {"", kWednesday, ""},
    {"plain text, no specifiers", kWednesday, "plain text, no specifiers"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChronoFormat, ::testing::ValuesIn(kChronoCases));

// Position is the index of the offending '%' in the format: "x %Q" gives 2, and a lone trailing
// percent in "ok %" gives 3. For "%Oy" only "%O" is reported. localeFormat stays empty because
// each refusal comes from the user's own text, not from a locale expansion.
TEST(ChronoFormat, RefusesWhatChronoRefusesAndNamesIt) {
    struct Refusal {
        const char* format;
        const char* specifier;
        qsizetype position;
    };
    const Refusal refusals[] = {
        {"%::z", "%::z", 0}, {"x %Q", "%Q", 2}, {"%-D", "%-D", 0},   {"%_a", "%_a", 0},
        {"%#z", "%#z", 0},   {"%#Y", "%#Y", 0}, {"%.2f", "%.2f", 0}, {"%4f", "%4f", 0},
        {"%E", "%E", 0},     {"%Oy", "%O", 0},  {"ok %", "%", 3},    {"%-", "%-", 0},
        {"%-c", "%-c", 0},   {"%😀", "%😀", 0},
    };
    for (const Refusal& r : refusals) {
        const auto written =
            formatDate(QString::fromUtf8(r.format), kWednesday, fallbackDateLocale());
        ASSERT_FALSE(written.has_value()) << r.format;
        EXPECT_EQ(written.error().specifier, QString::fromUtf8(r.specifier)) << r.format;
        EXPECT_EQ(written.error().position, r.position) << r.format;
        EXPECT_TRUE(written.error().localeFormat.isEmpty());
    }
    const auto error = formatDate(u"%::z", kWednesday, fallbackDateLocale()).error();
    EXPECT_TRUE(
        describeDateFormatError(error, fallbackDateLocale()).contains(QStringLiteral("%::z")));
}

TEST(DateLocales, NamesAndFormatsComeFromTheLocale) {
    const auto german = findDateLocale(u"de-DE");
    ASSERT_TRUE(german.has_value());
    EXPECT_EQ(formatDate(u"%A %-d. %B %Y|%a %b|%p%P|%x", kWednesday, *german).value(),
              QStringLiteral("Mittwoch 5. März 2025|Mi Mär||05.03.2025"));
    EXPECT_EQ(formatDate(u"%c", kWednesday, *german).value(),
              QStringLiteral("Mi 05 Mär 2025 14:07:09 +05:30"));
    // Espanso's own test: Italian Tuesday.
    EXPECT_EQ(formatDate(u"%A", at(2014, 7, 8, 9, 10, 11, 0, 0), *findDateLocale(u"it-IT")).value(),
              QStringLiteral("martedì"));
    // The locale's %c may hold %X, which then means chrono's own time format.
    EXPECT_EQ(formatDate(u"%c", kWednesday, *findDateLocale(u"uk-UA")).value(),
              QStringLiteral("ср, 05-бер-2025 14:07:09 +0530"));
    // Japanese short month names come with a leading space, which the expected text keeps.
    EXPECT_EQ(formatDate(u"%b", kWednesday, *findDateLocale(u"ja-JP")).value(),
              QStringLiteral(" 3月"));
}

// Tags match only in hyphenated form with exact case. espansoDateLocale prefers the explicit tag,
// then the system tag. An explicit tag that is unknown ("xx") falls to en-US rather than to the
// system's de-DE.
TEST(DateLocales, UnknownTagsFallBackToUnitedStatesEnglish) {
    EXPECT_EQ(findDateLocale(u"de_DE"), std::nullopt);
    EXPECT_EQ(findDateLocale(u"DE-de"), std::nullopt);
    for (const QString& tag :
         {QStringLiteral("C"), QStringLiteral("POSIX"), QStringLiteral("de_DE"), QString()})
        EXPECT_EQ(espansoDateLocale(std::nullopt, tag).tag, QStringLiteral("en-US"))
            << tag.toStdString();
    EXPECT_EQ(espansoDateLocale(QStringLiteral("fr-FR"), u"de-DE").tag, QStringLiteral("fr-FR"));
    EXPECT_EQ(espansoDateLocale(QStringLiteral("xx"), u"de-DE").tag, QStringLiteral("en-US"));
    EXPECT_EQ(espansoDateLocale(std::nullopt, u"de-DE").tag, QStringLiteral("de-DE"));
    EXPECT_EQ(dateLocaleTags().size(), 302);
}

TEST(DateLocales, EveryLocaleHasItsNamesAndFormats) {
    for (const QString& tag : dateLocaleTags()) {
        const auto locale = findDateLocale(tag);
        ASSERT_TRUE(locale.has_value()) << tag.toStdString();
        EXPECT_EQ(locale->longMonths.size(), 12) << tag.toStdString();
        EXPECT_EQ(locale->shortWeekdays.size(), 7) << tag.toStdString();
        EXPECT_FALSE(locale->dateTimeFormat.isEmpty()) << tag.toStdString();
    }
}

// The Thai %x expands to a format containing %E, which is refused. The error then carries "%x" as
// localeFormat, "%E" as the specifier, and position 4, where %x begins in "day %x". The
// description names th-TH. Specifiers that do not go through the locale format still work.
TEST(DateLocales, ALocaleFormatChronoCannotReadIsReportedAsTheLocales) {
    const auto thai = findDateLocale(u"th-TH");
    ASSERT_TRUE(thai.has_value());
    const auto written = formatDate(u"day %x", kWednesday, *thai);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().localeFormat, QStringLiteral("%x"));
    EXPECT_EQ(written.error().specifier, QStringLiteral("%E"));
    EXPECT_EQ(written.error().position, 4);
    EXPECT_TRUE(describeDateFormatError(written.error(), *thai).contains(QStringLiteral("th-TH")));
    EXPECT_EQ(formatDate(u"%d", kWednesday, *thai).value(), QStringLiteral("05"));
}

// Every entry of the string builder's lists gives a preview.
TEST(DateSpecifiers, EveryListEntryIsAcceptedByChrono) {
    // Both lists are walked, so any builder entry that formatDate refuses fails here by name.
    for (const auto* list : {&dateSpecifierEntries(), &timeSpecifierEntries()})
        for (const DateSpecifierEntry& entry : *list)
            EXPECT_TRUE(formatDate(entry.specifier, kWednesday, fallbackDateLocale()).has_value())
                << entry.specifier.toStdString();
    EXPECT_EQ(dateSpecifierEntries().front().specifier, QStringLiteral("%Y"));
    EXPECT_EQ(timeSpecifierEntries().front().caption, QStringLiteral("Hour 2 digits: 00-23"));
}

} // namespace
} // namespace mw::authoring
