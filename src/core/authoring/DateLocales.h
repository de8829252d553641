#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace mw::authoring {

// The date names and formats of one locale as the date library Espanso uses knows them.
struct DateLocale {
    QString tag;               // "en-US"
    QStringList shortWeekdays; // 7, Sunday first
    QStringList longWeekdays;  // 7, Sunday first
    QStringList shortMonths;   // 12
    QStringList longMonths;    // 12
    QStringList amPm;          // 2, may be empty texts
    QString dateTimeFormat;    // %c
    QString dateFormat;        // %x
    QString timeFormat;        // %X
};

// The locale Espanso's date extension uses for `tag` (tags such as "de-DE", compared exactly);
// nothing for a tag it does not know.
std::optional<DateLocale> findDateLocale(QStringView tag);
// en-US: what Espanso falls back to for a tag it does not know.
const DateLocale& fallbackDateLocale();
// The locale Espanso picks: the match's `locale` parameter when given, else the system's locale
// name; either falls back to en-US when unknown.
DateLocale espansoDateLocale(const std::optional<QString>& matchLocale, QStringView systemName);
// The system locale's name as Espanso reads it: on Linux and other Unix systems the POSIX name
// without its encoding ("de_DE", which Espanso's table does not know, so en-US is used there);
// elsewhere the system's tag ("de-DE").
QString espansoSystemLocaleName();
// Every tag Espanso knows, sorted.
QStringList dateLocaleTags();

} // namespace mw::authoring
