/*
 * Holds the two fixed lists of the date and time string builder. Each entry pairs a caption with
 * the specifier it inserts: dates are in one list, times and the percent sign in the other. Both
 * lists are function-local statics built on the first call and returned by reference, so the
 * vectors live until the program exits and callers may keep references to them. The captions'
 * ranges and examples are the reader's only guide to what each specifier yields, so they must
 * agree with the specifier beside them.
 */
#include "core/authoring/DateSpecifiers.h"

namespace mw::authoring {

// The entries say what Espanso inserts: each specifier means what the date library Espanso uses
// makes of it. After the classic entries come the ones people ask for most.
const std::vector<DateSpecifierEntry>& dateSpecifierEntries() {
    // %-d and %-m are the unpadded forms of %d and %m, while %e keeps the width of %d but pads
    // with a blank. For the first day of a month that gives "01", "1" and " 1". %U counts weeks
    // from Sunday, %W from Monday, and %V is the ISO week, which pairs with %G.
    static const std::vector<DateSpecifierEntry> entries = {
        {QStringLiteral("Year 4 digits: e.g. 2025"), QStringLiteral("%Y")},
        {QStringLiteral("Year 2 digits: e.g. 25"), QStringLiteral("%y")},
        {QStringLiteral("Month 2 digits: 01-12"), QStringLiteral("%m")},
        {QStringLiteral("Month short: e.g. Apr"), QStringLiteral("%b")},
        {QStringLiteral("Month long: e.g. April"), QStringLiteral("%B")},
        {QStringLiteral("Day 2 digits: 01-31"), QStringLiteral("%d")},
        {QStringLiteral("Day short: e.g. Sun"), QStringLiteral("%a")},
        {QStringLiteral("Day long: e.g. Sunday"), QStringLiteral("%A")},
        {QStringLiteral("Week number: 00-53"), QStringLiteral("%U")},
        {QStringLiteral("Day of year: 000-366"), QStringLiteral("%j")},
        {QStringLiteral("MonthDayYear: e.g. 03/31/25"), QStringLiteral("%D")},
        {QStringLiteral("YearMonthDay: e.g. 2025-03-01"), QStringLiteral("%F")},
        {QStringLiteral("Day without padding: 1-31"), QStringLiteral("%-d")},
        {QStringLiteral("Day, blank-padded: \" 1\"-31"), QStringLiteral("%e")},
        {QStringLiteral("Month without padding: 1-12"), QStringLiteral("%-m")},
        {QStringLiteral("Weekday Mon-Sun: 1-7"), QStringLiteral("%u")},
        {QStringLiteral("Weekday Sun-Sat: 0-6"), QStringLiteral("%w")},
        {QStringLiteral("Week from Monday: 00-53"), QStringLiteral("%W")},
        {QStringLiteral("ISO week number: 01-53"), QStringLiteral("%V")},
        {QStringLiteral("ISO week year: e.g. 2025"), QStringLiteral("%G")},
        {QStringLiteral("Locale date: e.g. 03/31/2025"), QStringLiteral("%x")},
    };
    return entries;
}

const std::vector<DateSpecifierEntry>& timeSpecifierEntries() {
    static const std::vector<DateSpecifierEntry> entries = {
        {QStringLiteral("Hour 2 digits: 00-23"), QStringLiteral("%H")},
        {QStringLiteral("Hour 12 hour clock: 01-12"), QStringLiteral("%I")},
        {QStringLiteral("am or pm for 12 hour clock"), QStringLiteral("%P")},
        {QStringLiteral("AM or PM for 12 hour clock"), QStringLiteral("%p")},
        {QStringLiteral("Minute number: 00-59"), QStringLiteral("%M")},
        {QStringLiteral("Second number: 00-60"), QStringLiteral("%S")},
        {QStringLiteral("HourMinute: e.g. 03:30"), QStringLiteral("%R")},
        {QStringLiteral("HourMinuteSecond: e.g. 03:30:00"), QStringLiteral("%T")},
        {QStringLiteral("Offset from UTC: e.g. +0930"), QStringLiteral("%z")},
        {QStringLiteral("Offset with colon: e.g. +09:30"), QStringLiteral("%:z")},
        {QStringLiteral("Locale date and time combined"), QStringLiteral("%c")},
        {QStringLiteral("Hour 12h, blank-padded: \" 1\"-12"), QStringLiteral("%l")},
        {QStringLiteral("Hour, blank-padded: \" 0\"-23"), QStringLiteral("%k")},
        {QStringLiteral("Time 12h: e.g. 03:30:00 PM"), QStringLiteral("%r")},
        {QStringLiteral("Locale time: e.g. 03:30:00 PM"), QStringLiteral("%X")},
        {QStringLiteral("Seconds since 1970 (UTC)"), QStringLiteral("%s")},
        {QStringLiteral("Percent sign"), QStringLiteral("%%")},
    };
    return entries;
}

} // namespace mw::authoring
