#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace mw::analysis {

// The file information of one match file ("YML file information").
struct FileReport {
    enum class Outcome {
        Reported,    // `text` holds the report
        Unavailable, // no file to describe: `text` is "Error - unable to get file information"
        ParserError, // the file is not valid YAML: `text` is empty, `errorEntry` goes to the error
                     // window with `statusText` as its status
    };
    Outcome outcome = Outcome::Reported;
    QString text;
    // The dialog's status bar: "Current file: " and the name, or the parser error status.
    QString statusText;
    QString errorEntry; // the parser error entry (file name only, no closing "---")
    QString reason;     // Unavailable: why the file could not be read, when there was one
};

// Describes the file at `path`. Sizes are written with `locale`'s decimal separator; dates are
// local times.
FileReport makeFileReport(const QString& path, const QLocale& locale = QLocale());

// "#.## KB" and so on: at most two decimals, no trailing zeros, no thousands separator and no
// integer part when it is zero; -1 (size unknown) gives "-1 bytes".
QString fileSizeText(qint64 bytes, const QLocale& locale);
// " (N%)" with part x 100 / whole rounded half to even; " (0%)" when `whole` is 0.
QString percentText(qint64 part, qint64 whole);
// "yyyy-mm-dd @ hh:nn am" on the 12-hour clock.
QString fileDateText(const QDateTime& time);
QString fileInfoUnavailableText();

} // namespace mw::analysis
