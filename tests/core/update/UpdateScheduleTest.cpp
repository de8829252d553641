/*
 * Tests the automatic update schedule: when a check is due, how beginAutomaticCheck moves the
 * stored last date in an IniFile, how choosing an interval writes or erases the Update section,
 * and the text naming the next check date. A fixed locale and a fixed today keep parsed and
 * printed dates the same on every machine.
 */
#include "core/update/UpdateSchedule.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <gtest/gtest.h>

using namespace mw;
using namespace Qt::Literals::StringLiterals;

namespace {
const QLocale kLocale(QLocale::English, QLocale::UnitedStates);
const QDate kToday(2026, 12, 3);

settings::IniFile iniOf(const QByteArray& text) {
    return settings::IniFile::fromBytes(text, kLocale);
}

} // namespace

// For intervals 3, 7 and 28, a check is due once daysAgo reaches the interval. Intervals 5 and 0
// are never due in this table, however long ago, and a last date in the future is not due.
TEST(UpdateSchedule, ChecksOnceTheIntervalHasPassed) {
    struct Case {
        int interval;
        int daysAgo;
        bool due;
    };
    const Case cases[] = {
        {7, 6, false},   {7, 7, true},   {7, 30, true},   {3, 2, false},   {3, 3, true},
        {28, 27, false}, {28, 28, true}, {5, 100, false}, {0, 100, false}, {7, -3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(update::isCheckDue(c.interval, kToday.addDays(-c.daysAgo), kToday), c.due)
            << c.interval << " " << c.daysAgo;
}

// The outer result is success. The inner optional carries the previous last date because the check
// runs, and the stored date becomes today.
TEST(UpdateSchedule, ADueCheckMovesLastDateToTodayAndGivesTheOldOne) {
    settings::IniFile ini = iniOf("[Update]\r\nCheckInterval=7\r\nLastDate=11/26/2026\r\n");
    ASSERT_EQ(ini.readDate(settings::Keys::LastDate), QDate(2026, 11, 26));
    const auto begun = update::beginAutomaticCheck(ini, kToday);
    ASSERT_TRUE(begun);
    EXPECT_EQ(*begun, std::optional(QDate(2026, 11, 26)));
    EXPECT_EQ(ini.readDate(settings::Keys::LastDate), kToday);
}

// Each text leads to no check: an empty ini, a section with only an address, a date six days back
// with interval 7, no date at all, and interval 5. The bytes before and after must be identical.
TEST(UpdateSchedule, NoCheckWritesNothing) {
    for (const QByteArray& text :
         {QByteArray(), QByteArray("[Update]\r\nAddress=https://example.org/p\r\n"),
          QByteArray("[Update]\r\nCheckInterval=7\r\nLastDate=11/27/2026\r\n"),
          QByteArray("[Update]\r\nCheckInterval=7\r\n"), // a missing date counts as today
          QByteArray("[Update]\r\nCheckInterval=5\r\nLastDate=1/1/2020\r\n")}) {
        settings::IniFile ini = iniOf(text);
        const QByteArray before = ini.toBytes();
        const auto begun = update::beginAutomaticCheck(ini, kToday);
        ASSERT_TRUE(begun) << text.toStdString();
        EXPECT_FALSE(begun->has_value()) << text.toStdString();
        EXPECT_EQ(ini.toBytes(), before);
    }
}

// A date the locale cannot read fails the whole call with a message quoting the text, and nothing
// is written.
TEST(UpdateSchedule, AnUnreadableDateIsAnErrorAndNoCheck) {
    settings::IniFile ini = iniOf("[Update]\r\nCheckInterval=3\r\nLastDate=someday\r\n");
    const QByteArray before = ini.toBytes();
    const auto begun = update::beginAutomaticCheck(ini, kToday);
    ASSERT_FALSE(begun);
    EXPECT_EQ(begun.error(), u"'someday' is not a valid date"_s);
    EXPECT_EQ(ini.toBytes(), before);
}

TEST(UpdateSchedule, ChoosingAFrequencyWritesOrErasesTheSchedule) {
    settings::IniFile ini = iniOf("[Yaml]\r\nSortTypes=1\r\n");
    update::chooseCheckInterval(ini, 7, kToday);
    EXPECT_EQ(ini.readInt(settings::Keys::CheckInterval), 7);
    EXPECT_EQ(ini.readDate(settings::Keys::LastDate), kToday);

    // Interval 0 removes the whole Update section when it holds nothing else, and other sections
    // stay as they were.
    update::chooseCheckInterval(ini, 0, kToday);
    EXPECT_FALSE(ini.hasSection(settings::Sections::Update));
    EXPECT_EQ(ini.sectionLines(settings::Sections::Yaml), QStringList{u"SortTypes=1"_s});

    // An address of the user's own is not part of the schedule and stays.
    settings::IniFile own =
        iniOf("[Update]\r\nAddress=https://mirror.example/mwu.htm\r\nCheckInterval=3\r\n"
              "LastDate=11/1/2026\r\n");
    // Here the section survives with only its Address line; the interval and date lines go.
    update::chooseCheckInterval(own, 0, kToday);
    EXPECT_EQ(own.toBytes(),
              QByteArray("\xEF\xBB\xBF[Update]\r\nAddress=https://mirror.example/mwu.htm\r\n"));
}

// The next date is the given date plus the interval in days, printed with the locale's short
// weekday and month names. Interval 0 gives no date.
TEST(UpdateSchedule, NextCheckText) {
    EXPECT_EQ(update::nextCheckText(0, kToday, kLocale),
              u"Date of next automatic check: not assigned"_s);
    EXPECT_EQ(update::nextCheckText(7, kToday, kLocale),
              u"Date of next automatic check: Thu 10 Dec 2026"_s);
    EXPECT_EQ(update::nextCheckText(28, QDate(2026, 2, 1), kLocale),
              u"Date of next automatic check: Sun 1 Mar 2026"_s);
}
