/*
 * Turns the generated, tag-sorted locale table into DateLocale values. findRecord binary-searches
 * the table by tag, and fromRecord splits a record's fields into the name lists and the %c, %x and
 * %X formats. espansoDateLocale picks the match's tag or else the system name, and falls back to
 * the en-US record when the tag is unknown. espansoSystemLocaleName produces a system name in the
 * form Espanso reads it, and dateLocaleTags lists the table's tags in table order.
 */
#include "core/authoring/DateLocales.h"

#include "core/authoring/DateLocaleData.h"

#include <QLocale>
#include <algorithm>
#include <cstring>

namespace mw::authoring {

namespace {

// A record whose field count is not 43 yields a locale with only its tag set and every list empty,
// so code that indexes the lists must not assume they are filled.
DateLocale fromRecord(const detail::DateLocaleRecord& record) {
    const QStringList fields = QString::fromUtf8(record.fields).split(QChar(0x1F));
    DateLocale locale;
    locale.tag = QString::fromUtf8(record.tag);
    // The generator checked the counts: 7 + 7 + 12 + 12 + 2 + 3.
    if (fields.size() != 43)
        return locale;
    // The offsets follow the counts: weekdays at 0 and 7, months at 14 and 26, am/pm at 38, then
    // the three formats at 40, 41 and 42.
    locale.shortWeekdays = fields.mid(0, 7);
    locale.longWeekdays = fields.mid(7, 7);
    locale.shortMonths = fields.mid(14, 12);
    locale.longMonths = fields.mid(26, 12);
    locale.amPm = fields.mid(38, 2);
    locale.dateTimeFormat = fields[40];
    locale.dateFormat = fields[41];
    locale.timeFormat = fields[42];
    return locale;
}

const detail::DateLocaleRecord* findRecord(const QByteArray& tag) {
    const auto* begin = detail::kDateLocaleRecords;
    const auto* end = begin + detail::kDateLocaleRecordCount;
    // strcmp compares bytes, which is the order the table is sorted in; lower_bound returns the
    // first tag not less than the wanted one, so an exact comparison is still needed after it.
    const auto* at = std::lower_bound(begin, end, tag, [](const auto& record, const QByteArray& t) {
        return std::strcmp(record.tag, t.constData()) < 0;
    });
    return at != end && tag == at->tag ? at : nullptr;
}

} // namespace

std::optional<DateLocale> findDateLocale(QStringView tag) {
    if (const auto* record = findRecord(tag.toUtf8()))
        return fromRecord(*record);
    return std::nullopt;
}

const DateLocale& fallbackDateLocale() {
    // The result is dereferenced without a check, so the table must hold "en-US"; the static
    // builds this locale once, on the first call.
    static const DateLocale locale = fromRecord(*findRecord(QByteArrayLiteral("en-US")));
    return locale;
}

DateLocale espansoDateLocale(const std::optional<QString>& matchLocale, QStringView systemName) {
    // A match locale that is given but unknown falls back to en-US, not to the system name.
    const QStringView tag = matchLocale ? QStringView(*matchLocale) : systemName;
    if (auto locale = findDateLocale(tag))
        return *locale;
    return fallbackDateLocale();
}

QString espansoSystemLocaleName() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Espanso asks the C library for the locale of LC_ALL, then LC_CTYPE, then LANG, and keeps
    // the name before its encoding.
    QString name;
    // The first non-empty variable wins, and "de_DE.UTF-8" becomes "de_DE"; with none of the three
    // set, the name is "C".
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    if (name.isEmpty())
        return QStringLiteral("C");
    return name.section(u'.', 0, 0);
#else
    // Qt names the locale with an underscore ("de_DE"); the replacement gives the hyphenated form
    // the table is keyed by.
    return QLocale::system().name().replace(u'_', u'-');
#endif
}

QStringList dateLocaleTags() {
    QStringList tags;
    tags.reserve(static_cast<qsizetype>(detail::kDateLocaleRecordCount));
    for (std::size_t i = 0; i < detail::kDateLocaleRecordCount; ++i)
        tags.append(QString::fromUtf8(detail::kDateLocaleRecords[i].tag));
    return tags;
}

} // namespace mw::authoring
