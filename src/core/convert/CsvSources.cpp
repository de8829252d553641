/*
 * Maps each CSV source to its layout and turns its export into items. csvItems decodes the bytes
 * and reads records with CsvReader. It checks the field count against the layout and then emits
 * one item per record that has a trigger. Column numbers in a layout count from 1, as the "- 1" on
 * every lookup shows.
 */
#include "core/convert/CsvSources.h"

#include "core/convert/CsvReader.h"
#include "core/convert/SourceText.h"

namespace mw::convert {

const CsvLayout& csvLayout(CsvSource source) {
    static const CsvLayout aText{QStringLiteral("aText"), true, 31, 5, 21, 23};
    static const CsvLayout beeftext{QStringLiteral("Beeftext"), false, 3, 1, 2, 3};
    static const CsvLayout phraseExpander{QStringLiteral("PhraseExpander"), true, 5, 2, 5, 1};
    static const CsvLayout textExpander{QStringLiteral("TextExpander"), false, 3, 1, 2, 3};
    switch (source) {
    case CsvSource::AText:
        return aText;
    case CsvSource::Beeftext:
        return beeftext;
    case CsvSource::PhraseExpander:
        return phraseExpander;
    case CsvSource::TextExpander:
        break;
    }
    // TextExpander is also where any value outside the enum lands.
    return textExpander;
}

std::expected<ItemList, ConvertError> csvItems(QByteArrayView bytes, CsvSource source,
                                               qsizetype* skipped) {
    const CsvLayout& layout = csvLayout(source);
    const QString text = decodeSourceText(bytes);
    CsvReader reader(text);
    const auto readError = [](const CsvFault& fault) {
        return std::unexpected(ConvertError{applicationTitle(), fault.message()});
    };

    // Opening the export reads the first record and the one after it, so a fault in the second
    // record is reported before the field count of the first is judged.
    QStringList first;
    QStringList record;
    // Two records are read before the width check, so a fault in the second record takes
    // precedence over a wrong width in the first.
    auto got = reader.next(first);
    if (!got)
        return readError(got.error());
    bool haveRecord = false;
    if (*got) {
        got = reader.next(record);
        if (!got)
            return readError(got.error());
        haveRecord = *got;
    }
    // An empty file has a field count of 0, so it fails here, for example "It contains 0 fields
    // but 3 are expected".
    if (reader.fieldCount() != layout.fieldCount) {
        return std::unexpected(ConvertError{
            QStringLiteral("Invalid %1 export file").arg(layout.name),
            QStringLiteral("Selected file is not correctly formatted\r\nIt contains %1 fields but "
                           "%2 are expected")
                .arg(reader.fieldCount())
                .arg(layout.fieldCount)});
    }

    ItemList items;
    qsizetype withoutTrigger = 0;
    const auto add = [&layout, &items, &withoutTrigger](const QStringList& fields) {
        if (fields.at(layout.trigger - 1).isEmpty()) {
            ++withoutTrigger; // Espanso has no use for a match without a trigger
            return;
        }
        items.append(matchItem(fields.at(layout.trigger - 1), fields.at(layout.replacement - 1),
                               fields.at(layout.label - 1)));
    };
    // Sources with a header row drop the first record. For the others, first is empty only when
    // the file had no record at all.
    if (!layout.header && !first.isEmpty())
        add(first);
    while (haveRecord) {
        add(record);
        // A fault in any later record discards every item already built and returns the reader's
        // message instead.
        got = reader.next(record);
        if (!got)
            return readError(got.error());
        haveRecord = *got;
    }
    if (skipped != nullptr)
        *skipped = withoutTrigger;
    return items;
}

} // namespace mw::convert
