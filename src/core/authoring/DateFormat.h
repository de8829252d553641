#pragma once

#include "core/authoring/DateLocales.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <expected>

// Date and time formatting exactly as Espanso's date extension expands a `format`: the strftime
// dialect of the chrono crate (version 0.4.19) with its localized names and formats.
namespace mw::authoring {

// A local date and time and its offset from UTC: what Espanso formats.
struct LocalMoment {
    QDate date;
    QTime time;            // milliseconds are kept
    int offsetSeconds = 0; // local time minus UTC
};

// The part of a format that chrono refuses. Espanso's expansion fails on such a format.
struct DateFormatError {
    QString specifier;    // as written, e.g. "%::" or "%-D"
    qsizetype position;   // of its "%" in the format
    QString localeFormat; // "%c", "%x" or "%X" when the refused part is in the locale's format
};

std::expected<QString, DateFormatError> formatDate(QStringView format, const LocalMoment& moment,
                                                   const DateLocale& locale);

// "chrono does not accept the specifier %::z ..." for the status line and the command line.
QString describeDateFormatError(const DateFormatError& error, const DateLocale& locale);

// The moment now in the system's time zone.
LocalMoment currentLocalMoment();

} // namespace mw::authoring
