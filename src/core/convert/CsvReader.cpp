/*
 * Parses CSV from a text view, one record per next() call. The pos_ cursor moves forward only,
 * record_ counts the records, and fieldCount_ stays -1 until the first record fixes the width that
 * every later record must match. A fault stops the call and reports the record and field numbers,
 * which CsvFault::message turns into user text.
 */
#include "core/convert/CsvReader.h"

namespace mw::convert {

QString CsvFault::faultText() const {
    switch (kind) {
    case Kind::WrongFieldCount:
        return QStringLiteral("Wrong number of fields.");
    case Kind::WrongFormat:
        return QStringLiteral("Wrong format of field value.");
    case Kind::InvalidCharacter:
        return QStringLiteral("Invalid character (HexCode = %1). Input file is invalid.")
            .arg(static_cast<uint>(character), 8, 16, QLatin1Char('0'));
    }
    return {};
}

QString CsvFault::message() const {
    return QStringLiteral("CSV reader error\r\n") + faultText() +
           QStringLiteral("\r\nRecord #: %1; Field #: %2 (both start from 1)")
               .arg(record)
               .arg(field);
}

namespace {
bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}
bool isInvalid(QChar c) {
    return c.unicode() < 32 && !isLineEnd(c);
}
} // namespace

std::expected<bool, CsvFault> CsvReader::next(QStringList& fields) {
    fields.clear();
    const qsizetype n = text_.size();
    if (pos_ >= n)
        return false;
    ++record_;
    const auto fault = [this, &fields](CsvFault::Kind kind, char16_t c = 0) {
        // The reported field is the one being read: the number of fields already collected, plus
        // one.
        return std::unexpected(CsvFault{kind, record_, fields.size() + 1, c});
    };
    for (;;) {
        // This is checked before each new field, so a record that grows past the width fails as
        // soon as the extra field begins; with a width of 3 it reports field 4.
        if (fieldCount_ >= 0 && fields.size() == fieldCount_)
            return fault(CsvFault::Kind::WrongFieldCount);
        QString value;
        if (pos_ < n && text_[pos_] == u'"') {
            ++pos_;
            for (;;) {
                qsizetype run = pos_;
                // CR and LF are not invalid here, so a quoted field runs across line breaks.
                while (run < n && text_[run] != u'"' && !isInvalid(text_[run]))
                    ++run;
                value += text_.sliced(pos_, run - pos_);
                pos_ = run;
                if (pos_ >= n)
                    return fault(CsvFault::Kind::WrongFormat);
                if (isInvalid(text_[pos_]))
                    return fault(CsvFault::Kind::InvalidCharacter, text_[pos_].unicode());
                // A doubled quote stands for one literal quote and keeps the field open.
                if (pos_ + 1 < n && text_[pos_ + 1] == u'"') {
                    value += u'"';
                    pos_ += 2;
                    continue;
                }
                ++pos_; // the closing quote
                break;
            }
            // After the closing quote only a comma, a line end or the end of the text may follow;
            // "ab"x fails.
            if (pos_ < n && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
                return fault(CsvFault::Kind::WrongFormat);
        } else {
            qsizetype run = pos_;
            // In an unquoted field a quote is ordinary, and only a comma or a line end ends the
            // field.
            while (run < n && text_[run] != u',' && !isLineEnd(text_[run])) {
                if (isInvalid(text_[run]))
                    return fault(CsvFault::Kind::InvalidCharacter, text_[run].unicode());
                ++run;
            }
            value = text_.sliced(pos_, run - pos_).toString();
            pos_ = run;
        }
        fields.append(std::move(value));
        if (pos_ < n && text_[pos_] == u',') {
            ++pos_;
            continue;
        }
        // A line end or the end of the text closes the record.
        if (pos_ < n && text_[pos_] == u'\r') {
            ++pos_;
            if (pos_ < n && text_[pos_] == u'\n')
                ++pos_;
        } else if (pos_ < n) {
            ++pos_; // LF
        }
        break;
    }
    // A record with too few fields fails here, and the reported field is its last one; with a
    // width of 3, "a,b" reports field 2.
    if (fieldCount_ < 0)
        fieldCount_ = fields.size();
    else if (fields.size() != fieldCount_)
        return std::unexpected(CsvFault{CsvFault::Kind::WrongFieldCount, record_, fields.size()});
    return true;
}

} // namespace mw::convert
