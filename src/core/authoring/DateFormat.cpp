/*
 * Formats a local moment by a strftime-style format as the chrono library writes it, or reports
 * the first specifier it would refuse. formatDate first reads the locale's formats for %c, %x and
 * %X, in which those same specifiers stand for fixed built-in formats. It then reads the caller's
 * format with the locale's items in their place, giving a flat list of text, padded numbers, fixed
 * fields and errors. Formatter turns each number or fixed field into text from the moment and the
 * locale's names. The first error item ends the run as a DateFormatError, which
 * describeDateFormatError puts into words.
 */
#include "core/authoring/DateFormat.h"

#include <QDateTime>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace mw::authoring {

namespace {

// The items a format is read into, as chrono reads it: text, a number with its padding, a name
// or offset, or a refusal.
enum class Num {
    Year,
    YearDiv100,
    YearMod100,
    IsoYear,
    IsoYearMod100,
    Month,
    Day,
    WeekFromSun,
    WeekFromMon,
    IsoWeek,
    NumDaysFromSun,
    WeekdayFromMon,
    Ordinal,
    Hour,
    Hour12,
    Minute,
    Second,
    Nanosecond,
    Timestamp,
};

enum class Fix {
    ShortMonthName,
    LongMonthName,
    ShortWeekdayName,
    LongWeekdayName,
    LowerAmPm,
    UpperAmPm,
    Nanosecond,
    Nanosecond3,
    Nanosecond6,
    Nanosecond9,
    Nanosecond3NoDot,
    Nanosecond6NoDot,
    Nanosecond9NoDot,
    TimezoneName,
    TimezoneOffset,
    TimezoneOffsetColon,
    Rfc3339,
};

// None writes bare digits; Zero and Space fill up to the field's width.
enum class Pad { None, Zero, Space };

// Only the fields of its kind matter: text for Text and Error, num and pad for Numeric, fix for
// Fixed.
struct Item {
    enum class Kind { Text, Numeric, Fixed, Error } kind = Kind::Text;
    QString text; // Text: the text; Error: the refused specifier
    Num num = Num::Year;
    Pad pad = Pad::Zero;
    Fix fix = Fix::ShortMonthName;
    qsizetype position = 0; // Error: where its "%" stands
    QString localeFormat;   // Error: "%c", "%x" or "%X" when it came from the locale's format
};

using Items = std::vector<Item>;

Item itemOf(Item::Kind kind) {
    Item item;
    item.kind = kind;
    return item;
}
Item text(const QString& t) {
    Item item = itemOf(Item::Kind::Text);
    item.text = t;
    return item;
}
Item num(Num n, Pad pad) {
    Item item = itemOf(Item::Kind::Numeric);
    item.num = n;
    item.pad = pad;
    return item;
}
Item num0(Num n) {
    return num(n, Pad::Zero);
}
// The blank-padded number that %e and %k write.
Item nums(Num n) {
    return num(n, Pad::Space);
}
Item fix(Fix f) {
    Item item = itemOf(Item::Kind::Fixed);
    item.fix = f;
    return item;
}

// The formats that %c, %x and %X stand for. Inside a locale's own formats they are chrono's
// built-in ones, since chrono reads those formats without a locale.
struct LocaleFormats {
    Items dateTime;
    Items date;
    Items time;
};

// %c is weekday and month names, blank-padded day, H:M:S and year; %x is month/day/two-digit year;
// %X is H:M:S. They are built once and used when reading the locale's own formats.
const LocaleFormats& builtInFormats() {
    static const LocaleFormats formats = {
        {fix(Fix::ShortWeekdayName), text(QStringLiteral(" ")), fix(Fix::ShortMonthName),
         text(QStringLiteral(" ")), nums(Num::Day), text(QStringLiteral(" ")), num0(Num::Hour),
         text(QStringLiteral(":")), num0(Num::Minute), text(QStringLiteral(":")), num0(Num::Second),
         text(QStringLiteral(" ")), num0(Num::Year)},
        {num0(Num::Month), text(QStringLiteral("/")), num0(Num::Day), text(QStringLiteral("/")),
         num0(Num::YearMod100)},
        {num0(Num::Hour), text(QStringLiteral(":")), num0(Num::Minute), text(QStringLiteral(":")),
         num0(Num::Second)},
    };
    return formats;
}

bool isWhitespace(QChar c) {
    return c.isSpace();
}

// Reads `format` into items the way chrono's strftime reader does: a specifier it does not know,
// a padding modifier on anything but a plain number, or a "%" at the end gives an error item
// that names the specifier as written.
class FormatReader {
public:
    // format_ is a view, so the text it reads must outlive the reader. In formatDate each reader
    // is used within the same full expression or statement.
    FormatReader(QStringView format, const LocaleFormats& formats)
        : format_(format), formats_(formats) {}

    Items read() {
        Items items;
        while (at_ < format_.size()) {
            if (format_[at_] == u'%') {
                readSpecifier(items);
            } else {
                const qsizetype start = at_;
                // Text splits where whitespace starts or stops: "at  noon" gives "at", "  ",
                // "noon". The output is the same, since text items are written as they are.
                const bool space = isWhitespace(format_[at_]);
                while (at_ < format_.size() && format_[at_] != u'%' &&
                       isWhitespace(format_[at_]) == space)
                    ++at_;
                items.push_back(text(format_.mid(start, at_ - start).toString()));
            }
        }
        return items;
    }

private:
    // The next character (a whole code point), or nothing at the end.
    std::optional<QString> next() {
        if (at_ >= format_.size())
            return std::nullopt;
        qsizetype length = 1;
        // A surrogate pair is taken whole, so a "%" before a character outside the basic plane
        // fails as one two-unit specifier instead of splitting the pair.
        if (format_[at_].isHighSurrogate() && at_ + 1 < format_.size() &&
            format_[at_ + 1].isLowSurrogate())
            length = 2;
        const QString c = format_.mid(at_, length).toString();
        at_ += length;
        return c;
    }

    void fail(Items& items, qsizetype start) {
        Item item = itemOf(Item::Kind::Error);
        // Names everything from the "%" up to where reading stopped.
        item.text = format_.mid(start, at_ - start).toString();
        // "%::z" reads as far as the second colon; name the whole of what was meant.
        if (at_ < format_.size() && !item.text.back().isLetter() && format_[at_].isLetter())
            item.text += format_[at_];
        item.position = start;
        items.push_back(item);
    }

    // A specifier whose items are `expansion`; a padding modifier is only allowed on a single
    // number.
    void expand(Items& items, Items expansion, std::optional<Pad> pad, qsizetype start,
                const QString& localeFormat = {}) {
        // An expansion is only empty when a locale format is empty; the specifier itself is then
        // refused.
        if (expansion.empty()) {
            fail(items, start);
            return;
        }
        if (pad) {
            // "%-d" writes "5", but "%-D" (five items) or "%-B" (a name) is refused.
            if (expansion.size() != 1 || expansion[0].kind != Item::Kind::Numeric) {
                fail(items, start);
                return;
            }
            expansion[0].pad = *pad;
        }
        for (Item& item : expansion) {
            // An error from inside a locale format is tagged with the specifier that brought it
            // in. It is placed at that specifier's "%" in the outer format, so the position points
            // at what the caller wrote.
            if (item.kind == Item::Kind::Error && item.localeFormat.isEmpty()) {
                item.localeFormat = localeFormat;
                item.position = start;
            }
            items.push_back(std::move(item));
        }
    }

    void readSpecifier(Items& items) {
        const qsizetype start = at_++;
        auto letter = next();
        // A "%" at the very end gives the error "%", which describeDateFormatError words on its
        // own.
        if (!letter)
            return fail(items, start);
        std::optional<Pad> pad;
        if (*letter == u"-")
            pad = Pad::None;
        else if (*letter == u"0")
            pad = Pad::Zero;
        else if (*letter == u"_")
            pad = Pad::Space;
        const bool alternate = *letter == u"#";
        // A modifier needs a letter after it: "%-" at the end fails as "%-".
        if (pad || alternate) {
            letter = next();
            if (!letter)
                return fail(items, start);
        }
        // "#" is only read before "z", and "%#z" is refused below too, so every "%#" specifier
        // fails.
        if (alternate && *letter != u"z")
            return fail(items, start);
        // A pair taken by next() is two units long and matches no specifier.
        if (letter->size() != 1)
            return fail(items, start);

        const auto lit = [](const char* t) {
            return text(QString::fromLatin1(t));
        };
        Items e;
        switch (letter->at(0).unicode()) {
        case 'A':
            e = {fix(Fix::LongWeekdayName)};
            break;
        case 'B':
            e = {fix(Fix::LongMonthName)};
            break;
        case 'C':
            e = {num0(Num::YearDiv100)};
            break;
        case 'D':
            e = {num0(Num::Month), lit("/"), num0(Num::Day), lit("/"), num0(Num::YearMod100)};
            break;
        case 'F':
            e = {num0(Num::Year), lit("-"), num0(Num::Month), lit("-"), num0(Num::Day)};
            break;
        case 'G':
            e = {num0(Num::IsoYear)};
            break;
        case 'H':
            e = {num0(Num::Hour)};
            break;
        case 'I':
            e = {num0(Num::Hour12)};
            break;
        case 'M':
            e = {num0(Num::Minute)};
            break;
        case 'P':
            e = {fix(Fix::LowerAmPm)};
            break;
        case 'R':
            e = {num0(Num::Hour), lit(":"), num0(Num::Minute)};
            break;
        case 'S':
            e = {num0(Num::Second)};
            break;
        case 'T':
            e = {num0(Num::Hour), lit(":"), num0(Num::Minute), lit(":"), num0(Num::Second)};
            break;
        case 'U':
            e = {num0(Num::WeekFromSun)};
            break;
        case 'V':
            e = {num0(Num::IsoWeek)};
            break;
        case 'W':
            e = {num0(Num::WeekFromMon)};
            break;
        case 'X':
            // %X, %c and %x take the items the reader was given, which are the locale's for the
            // caller's format and the built-in ones inside a locale's format.
            return expand(items, formats_.time, pad, start, QStringLiteral("%X"));
        case 'Y':
            e = {num0(Num::Year)};
            break;
        case 'Z':
            e = {fix(Fix::TimezoneName)};
            break;
        case 'a':
            e = {fix(Fix::ShortWeekdayName)};
            break;
        case 'b':
        case 'h':
            e = {fix(Fix::ShortMonthName)};
            break;
        case 'c':
            return expand(items, formats_.dateTime, pad, start, QStringLiteral("%c"));
        case 'd':
            e = {num0(Num::Day)};
            break;
        case 'e':
            e = {nums(Num::Day)};
            break;
        case 'f':
            e = {num0(Num::Nanosecond)};
            break;
        case 'g':
            e = {num0(Num::IsoYearMod100)};
            break;
        case 'j':
            e = {num0(Num::Ordinal)};
            break;
        case 'k':
            e = {nums(Num::Hour)};
            break;
        case 'l':
            e = {nums(Num::Hour12)};
            break;
        case 'm':
            e = {num0(Num::Month)};
            break;
        case 'n':
            e = {lit("\n")};
            break;
        case 'p':
            e = {fix(Fix::UpperAmPm)};
            break;
        case 'r':
            e = {num0(Num::Hour12), lit(":"), num0(Num::Minute),  lit(":"),
                 num0(Num::Second), lit(" "), fix(Fix::UpperAmPm)};
            break;
        case 's':
            // %s, %u and %w have no padding by default, unlike the zero-padded numbers.
            e = {num(Num::Timestamp, Pad::None)};
            break;
        case 't':
            e = {lit("\t")};
            break;
        case 'u':
            e = {num(Num::WeekdayFromMon, Pad::None)};
            break;
        case 'v':
            e = {nums(Num::Day), lit("-"), fix(Fix::ShortMonthName), lit("-"), num0(Num::Year)};
            break;
        case 'w':
            e = {num(Num::NumDaysFromSun, Pad::None)};
            break;
        case 'x':
            return expand(items, formats_.date, pad, start, QStringLiteral("%x"));
        case 'y':
            e = {num0(Num::YearMod100)};
            break;
        case 'z':
            // %#z is for reading dates only: chrono refuses to write it.
            if (alternate)
                return fail(items, start);
            e = {fix(Fix::TimezoneOffset)};
            break;
        case '+':
            e = {fix(Fix::Rfc3339)};
            break;
        case '%':
            e = {lit("%")};
            break;
        // "%:" must be followed directly by "z"; "%:x" fails with that name.
        case ':': {
            const auto z = next();
            if (!z || *z != u"z")
                return fail(items, start);
            e = {fix(Fix::TimezoneOffsetColon)};
            break;
        }
        // "%.f" picks its precision by the value, and "%.3f", "%.6f" and "%.9f" fix it. Any other
        // digit, such as "%.4f", fails.
        case '.': {
            const auto c = next();
            if (c && *c == u"f") {
                e = {fix(Fix::Nanosecond)};
                break;
            }
            if (!c || (*c != u"3" && *c != u"6" && *c != u"9"))
                return fail(items, start);
            const auto f = next();
            if (!f || *f != u"f")
                return fail(items, start);
            e = {fix(*c == u"3"   ? Fix::Nanosecond3
                     : *c == u"6" ? Fix::Nanosecond6
                                  : Fix::Nanosecond9)};
            break;
        }
        // The same fixed precisions without the dot: "%3f" writes "026" where "%.3f" writes
        // ".026".
        case '3':
        case '6':
        case '9': {
            const QChar digit = letter->at(0);
            const auto f = next();
            if (!f || *f != u"f")
                return fail(items, start);
            e = {fix(digit == u'3'   ? Fix::Nanosecond3NoDot
                     : digit == u'6' ? Fix::Nanosecond6NoDot
                                     : Fix::Nanosecond9NoDot)};
            break;
        }
        default:
            return fail(items, start);
        }
        // Only the cases that break out of the switch get the modifier applied here; the locale
        // formats did it in their own expand call.
        expand(items, std::move(e), pad, start);
    }

    QStringView format_;
    const LocaleFormats& formats_;
    qsizetype at_ = 0;
};

// Rust's integer formatting: `{}`, `{:0w}`, `{:w}` and, with `sign`, `{:+}` and friends.
QString formatNumber(qint64 value, int width, Pad pad, bool sign) {
    QString digits =
        QString::number(value < 0 ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    const QString signText = value < 0 ? QStringLiteral("-")
                             : sign    ? QStringLiteral("+")
                                       : QString();
    switch (pad) {
    case Pad::None:
        return signText + digits;
    case Pad::Zero:
        // Zeros go between the sign and the digits: value -5, width 3 gives "-" plus one zero plus
        // "5", "-05".
        return signText +
               QString(std::max<qsizetype>(0, width - signText.size() - digits.size()), u'0') +
               digits;
    case Pad::Space: {
        const QString all = signText + digits;
        // Blanks go before the sign: -5 at width 4 gives "  -5".
        return QString(std::max<qsizetype>(0, width - all.size()), u' ') + all;
    }
    }
    return digits;
}

qint64 floorDiv(qint64 a, qint64 b) {
    // Rounds toward minus infinity: floorDiv(-1, 100) is 0 - 1 = -1, where plain division gives 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

qint64 floorMod(qint64 a, qint64 b) {
    // floorMod(-1, 100) = -1 - (-1 * 100) = 99, so year -1 writes as 99 with %y.
    return a - floorDiv(a, b) * b;
}

// Seconds of the offset are dropped: 19800 with colon gives "+05:30", and -3723 gives "-0102".
QString offsetText(int offset, bool colon) {
    const QChar sign = offset < 0 ? u'-' : u'+';
    const int magnitude = offset < 0 ? -offset : offset;
    const QString hours = QStringLiteral("%1").arg(magnitude / 3600, 2, 10, QLatin1Char('0'));
    const QString minutes = QStringLiteral("%1").arg(magnitude / 60 % 60, 2, 10, QLatin1Char('0'));
    return sign + hours + (colon ? QStringLiteral(":") : QString()) + minutes;
}

// The offset as the zone's name: "+05:30", with seconds when it has any.
QString offsetName(int offset) {
    const QChar sign = offset < 0 ? u'-' : u'+';
    const int magnitude = offset < 0 ? -offset : offset;
    // -3723 seconds gives "-01:02" and then ":03" for the three leftover seconds.
    QString name = sign + QStringLiteral("%1:%2")
                              .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
                              .arg(magnitude / 60 % 60, 2, 10, QLatin1Char('0'));
    if (magnitude % 60 != 0)
        name += QStringLiteral(":%1").arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    return name;
}

QString fraction(qint64 nanos, int digits) {
    qint64 scaled = nanos;
    // Truncates toward the wanted digits without rounding: 26490000 at 3 digits is divided six
    // times to 26, giving "026".
    for (int i = digits; i < 9; ++i)
        scaled /= 10;
    return QStringLiteral("%1").arg(scaled, digits, 10, QLatin1Char('0'));
}

// ".026", ".026490" or ".026490000" by the precision needed; nothing for whole seconds.
QString autoFraction(qint64 nanos) {
    // A value that is a whole number of milliseconds, as Formatter always has, gives three digits
    // or nothing.
    if (nanos == 0)
        return {};
    if (nanos % 1'000'000 == 0)
        return u'.' + fraction(nanos, 3);
    if (nanos % 1'000 == 0)
        return u'.' + fraction(nanos, 6);
    return u'.' + fraction(nanos, 9);
}

class Formatter {
public:
    Formatter(const LocalMoment& moment, const DateLocale& locale)
        : m_(moment), locale_(locale), nanos_(static_cast<qint64>(moment.time.msec()) * 1'000'000) {
        int isoYear = 0;
        // The ISO week and its year are computed once. The ISO year can differ from the calendar
        // year for days at either end of January or December.
        isoWeek_ = m_.date.weekNumber(&isoYear);
        isoYear_ = isoYear;
    }

    QString numeric(const Item& item) const {
        const QDate& d = m_.date;
        const QTime& t = m_.time;
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so Sunday is 7 % 7 = 0 here and 6 in
        // monday0.
        const int sunday0 = d.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
        const int monday0 = d.dayOfWeek() - 1; // Monday 0 ... Sunday 6
        qint64 v = 0;
        // Two digits unless a case below sets another width.
        int width = 2;
        switch (item.num) {
        case Num::Year:
            v = d.year();
            width = 4;
            break;
        case Num::YearDiv100:
            v = floorDiv(d.year(), 100);
            break;
        case Num::YearMod100:
            v = floorMod(d.year(), 100);
            break;
        case Num::IsoYear:
            v = isoYear_;
            width = 4;
            break;
        case Num::IsoYearMod100:
            v = floorMod(isoYear_, 100);
            break;
        case Num::Month:
            v = d.month();
            break;
        case Num::Day:
            v = d.day();
            break;
        case Num::WeekFromSun:
            // Week 1 starts on the year's first Sunday. If day 1 is a Wednesday (sunday0 3), (1 -
            // 3 + 7) / 7 = 0 gives week 00. A Sunday on day 5 gives (5 - 0 + 7) / 7 = 1.
            v = (d.dayOfYear() - sunday0 + 7) / 7;
            break;
        case Num::WeekFromMon:
            v = (d.dayOfYear() - monday0 + 7) / 7;
            break;
        case Num::IsoWeek:
            v = isoWeek_;
            break;
        case Num::NumDaysFromSun:
            v = sunday0;
            width = 1;
            break;
        case Num::WeekdayFromMon:
            v = d.dayOfWeek();
            width = 1;
            break;
        case Num::Ordinal:
            v = d.dayOfYear();
            width = 3;
            break;
        case Num::Hour:
            v = t.hour();
            break;
        case Num::Hour12:
            // Hour 0 and hour 12 both write 12, and 13 writes 1.
            v = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            break;
        case Num::Minute:
            v = t.minute();
            break;
        case Num::Second:
            v = t.second();
            break;
        case Num::Nanosecond:
            v = nanos_;
            width = 9;
            break;
        case Num::Timestamp:
            // Seconds since the Unix epoch in UTC: local whole-day seconds plus seconds of the
            // day, minus the offset. So 01:00 on the epoch's day at +3600 gives 3600 - 3600 = 0.
            v = (d.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 +
                t.msecsSinceStartOfDay() / 1000 - m_.offsetSeconds;
            width = 1;
            break;
        }
        // Years outside 0 to 9999 carry their sign, as ISO 8601 asks.
        const bool year = item.num == Num::Year || item.num == Num::IsoYear;
        // Year 12345 at width 5 with a sign gives "+12345", and year -1 gives "-0001". Year 99
        // stays unsigned as "0099".
        if (year && (v < 0 || v >= 10'000))
            return formatNumber(v, width + 1, item.pad, true);
        return formatNumber(v, width, item.pad, false);
    }

    QString fixed(const Item& item) const {
        const QDate& d = m_.date;
        const int sunday0 = d.dayOfWeek() % 7;
        const bool pm = m_.time.hour() >= 12;
        switch (item.fix) {
        case Fix::ShortMonthName:
            // Months index from 0. QStringList::value gives an empty string for an index past the
            // list's end.
            return locale_.shortMonths.value(d.month() - 1);
        case Fix::LongMonthName:
            return locale_.longMonths.value(d.month() - 1);
        case Fix::ShortWeekdayName:
            // Weekday lists are indexed Sunday first.
            return locale_.shortWeekdays.value(sunday0);
        case Fix::LongWeekdayName:
            return locale_.longWeekdays.value(sunday0);
        case Fix::LowerAmPm:
            // The first amPm entry is for hours 0 to 11 and the second for 12 to 23; %P lowercases
            // it.
            return locale_.amPm.value(pm ? 1 : 0).toLower();
        case Fix::UpperAmPm:
            return locale_.amPm.value(pm ? 1 : 0);
        case Fix::Nanosecond:
            return autoFraction(nanos_);
        case Fix::Nanosecond3:
            return u'.' + fraction(nanos_, 3);
        case Fix::Nanosecond6:
            return u'.' + fraction(nanos_, 6);
        case Fix::Nanosecond9:
            return u'.' + fraction(nanos_, 9);
        case Fix::Nanosecond3NoDot:
            return fraction(nanos_, 3);
        case Fix::Nanosecond6NoDot:
            return fraction(nanos_, 6);
        case Fix::Nanosecond9NoDot:
            return fraction(nanos_, 9);
        case Fix::TimezoneName:
            return offsetName(m_.offsetSeconds);
        case Fix::TimezoneOffset:
            return offsetText(m_.offsetSeconds, false);
        case Fix::TimezoneOffsetColon:
            return offsetText(m_.offsetSeconds, true);
        case Fix::Rfc3339: {
            const int year = d.year();
            const QString yearText = year >= 0 && year <= 9999
                                         ? formatNumber(year, 4, Pad::Zero, false)
                                         : formatNumber(year, 5, Pad::Zero, true);
            // Gives date, "T", time, the fraction when there are milliseconds and the offset with
            // a colon, such as "...T09:07:02.026+01:00". Whole seconds get no fraction.
            return yearText +
                   QStringLiteral("-%1-%2T%3:%4:%5")
                       .arg(d.month(), 2, 10, QLatin1Char('0'))
                       .arg(d.day(), 2, 10, QLatin1Char('0'))
                       .arg(m_.time.hour(), 2, 10, QLatin1Char('0'))
                       .arg(m_.time.minute(), 2, 10, QLatin1Char('0'))
                       .arg(m_.time.second(), 2, 10, QLatin1Char('0')) +
                   autoFraction(nanos_) + offsetText(m_.offsetSeconds, true);
        }
        }
        return {};
    }

private:
    const LocalMoment& m_;
    const DateLocale& locale_;
    qint64 nanos_;
    int isoWeek_ = 0;
    int isoYear_ = 0;
};

} // namespace

std::expected<QString, DateFormatError> formatDate(QStringView format, const LocalMoment& moment,
                                                   const DateLocale& locale) {
    const LocaleFormats& builtIn = builtInFormats();
    // All three locale formats are read on every call, even when the caller's format uses none of
    // them. Their errors only surface if %c, %x or %X brings them in.
    const LocaleFormats localeFormats = {
        FormatReader(locale.dateTimeFormat, builtIn).read(),
        FormatReader(locale.dateFormat, builtIn).read(),
        FormatReader(locale.timeFormat, builtIn).read(),
    };
    const Items items = FormatReader(format, localeFormats).read();
    const Formatter formatter(moment, locale);
    QString out;
    // The first error item returns the error at once, and text written before it is dropped.
    for (const Item& item : items) {
        switch (item.kind) {
        case Item::Kind::Text:
            out += item.text;
            break;
        case Item::Kind::Numeric:
            out += formatter.numeric(item);
            break;
        case Item::Kind::Fixed:
            out += formatter.fixed(item);
            break;
        case Item::Kind::Error:
            return std::unexpected(DateFormatError{item.text, item.position, item.localeFormat});
        }
    }
    return out;
}

QString describeDateFormatError(const DateFormatError& error, const DateLocale& locale) {
    // Errors from a locale format quote that format and the locale's tag, chosen by which of %c,
    // %x or %X brought it in.
    if (!error.localeFormat.isEmpty())
        return QStringLiteral("%1 stands for the format \"%2\" of locale %3, and its %4 is not "
                              "a specifier Espanso's date library (chrono) accepts")
            .arg(error.localeFormat,
                 error.localeFormat == u"%c"   ? locale.dateTimeFormat
                 : error.localeFormat == u"%x" ? locale.dateFormat
                                               : locale.timeFormat,
                 locale.tag, error.specifier);
    if (error.specifier == u"%")
        return QStringLiteral("A % at the end is not a specifier: write %% for a percent sign");
    return QStringLiteral("%1 is not a specifier Espanso's date library (chrono) accepts")
        .arg(error.specifier);
}

LocalMoment currentLocalMoment() {
    const QDateTime now = QDateTime::currentDateTime();
    // offsetFromUtc is in seconds east of UTC, the sign that the timestamp subtracts and the
    // offset fields write.
    return {now.date(), now.time(), now.offsetFromUtc()};
}

} // namespace mw::authoring
