#pragma once

#include "core/convert/ConvertError.h"
#include "core/convert/ConvertedItem.h"

#include <QByteArrayView>
#include <QString>
#include <expected>

namespace mw::convert {

enum class CsvSource { AText, Beeftext, PhraseExpander, TextExpander };

// How one expander lays out its CSV export. Field numbers count from 1.
struct CsvLayout {
    QString name; // as in "Invalid <name> export file"
    bool header = false;
    int fieldCount = 0;
    int trigger = 0;
    int replacement = 0;
    int label = 0;
};

const CsvLayout& csvLayout(CsvSource source);

// The items of a CSV export, one per data record in file order; a non-empty label (blanks
// count) adds the label line. The bytes are UTF-8 (a byte order mark is skipped); bytes that are
// not UTF-8 are read as Windows-1252 rather than lost. Fails with the source's format error
// when the first record has the wrong number of fields, or with the reader's fault, which stops
// the conversion at the record where it happened. `skipped`, when given, receives the number of
// records left out for an empty trigger.
std::expected<ItemList, ConvertError> csvItems(QByteArrayView bytes, CsvSource source,
                                               qsizetype* skipped = nullptr);

} // namespace mw::convert
