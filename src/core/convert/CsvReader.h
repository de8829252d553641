#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <expected>

namespace mw::convert {

// Why a CSV record could not be read. Records and fields count from 1; the first line of the
// file, header or not, is record 1, and a record continued over line breaks inside quotes is
// still one record.
struct CsvFault {
    enum class Kind {
        WrongFieldCount,  // a record with more or fewer fields than the first one
        WrongFormat,      // text after a closing quote, or the end of the file inside quotes
        InvalidCharacter, // a character below 32 other than CR and LF, quoted or not
    };
    Kind kind = Kind::WrongFormat;
    qsizetype record = 0;
    qsizetype field = 0;
    char16_t character = 0; // InvalidCharacter only

    // The fault's own sentence, e.g. "Wrong number of fields.".
    QString faultText() const;
    // The message shown to the user: the reader, the fault and where it happened, one per line,
    // lines joined by CR LF.
    QString message() const;
};

// Reads CSV records from decoded text, one record per call:
// - records end at CR, LF or CR LF; a line end after the last record adds none, while an empty
//   line is a record of one empty field;
// - fields are separated by commas and never trimmed; a field beginning with a double quote runs
//   to the next undoubled quote and may hold commas and line breaks, "" standing for one quote,
//   and only a comma or a line end may follow it; in any other field a quote is ordinary;
// - the first record sets the number of fields every later record must have.
// The reader keeps a view of `text`, which must outlive it.
class CsvReader {
public:
    explicit CsvReader(QStringView text) : text_(text) {}

    // Reads the next record into `fields`; false when the text is exhausted.
    std::expected<bool, CsvFault> next(QStringList& fields);
    // Fields per record, set by the first record; 0 before it (and for an empty text).
    qsizetype fieldCount() const { return fieldCount_ < 0 ? 0 : fieldCount_; }
    // Number of the record last read.
    qsizetype recordNumber() const { return record_; }

private:
    QStringView text_;
    qsizetype pos_ = 0;
    qsizetype record_ = 0;
    qsizetype fieldCount_ = -1;
};

} // namespace mw::convert
