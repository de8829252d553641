/*
 * Reads an aBreevy8 BVY export by plain text search instead of XML parsing. The decoded file is
 * split into lines and rejoined with CR LF. The root element's name and attributes are then cut
 * off, and a line break is put before every record marker, so each snippet sits on a line of its
 * own. delimitedValue pulls the trigger, label and replacement out of each such line, and
 * matchItem turns them into items.
 */
#include "core/convert/ABreevy8Converter.h"

#include "core/convert/SourceText.h"
#include "core/text/Lines.h"

namespace mw::convert {

namespace {
constexpr QStringView kRecordMarker = u"><a a=\"";
constexpr QStringView kLabelStart = u"\" d=\"";
constexpr QStringView kReplaceStart = u"\" e=\"";
constexpr QStringView kReplaceEnd = u"\" c=\"";
constexpr QStringView kRoot = u"<aBreevy8";
} // namespace

QString delimitedValue(QStringView line, QStringView start, QStringView end) {
    const qsizetype at = line.indexOf(start);
    if (at < 0)
        return {};
    const qsizetype valueStart = at + start.size();
    // The end delimiter is searched for from valueStart + 1. When `start` ends the line there is
    // nothing left to search, so the result is empty.
    if (valueStart + 1 > line.size())
        return {};
    // Because the search starts one character late, an end delimiter that immediately follows
    // `start` is passed over, and a later one, if any, is found instead.
    const qsizetype valueEnd = line.indexOf(end, valueStart + 1);
    if (valueEnd < 0)
        return {};
    return line.sliced(valueStart, valueEnd - valueStart).toString();
}

std::expected<ItemList, ConvertError> abreevy8Items(QByteArrayView bytes, qsizetype* skipped) {
    const QStringList lines = text::splitLines(decodeSourceText(bytes));
    if (lines.isEmpty() || !lines.front().startsWith(QStringLiteral("<aBreevy8 "))) {
        return std::unexpected(
            ConvertError{QStringLiteral("Invalid aBreevy8 export file"),
                         QStringLiteral("Selected file is not correctly formatted")});
    }
    QString text = text::joinLines(lines, text::LineBreak::CrLf);
    // Cut the root element's name and attributes, so the text begins at the first record.
    const QString rootAttributes = delimitedValue(text, kRoot, kRecordMarker);
    text.remove(0, kRoot.size() + rootAttributes.size());
    // Putting CR LF before each marker makes splitLines yield one record per snippet, each
    // beginning with the marker. A raw line break inside a value still splits that value onto a
    // line that lacks the marker.
    text.replace(kRecordMarker.toString(), QStringLiteral("\r\n") + kRecordMarker.toString());

    QStringList records = text::splitLines(text);
    if (!records.isEmpty())
        records.removeFirst(); // what stood before the first record
    ItemList items;
    items.reserve(records.size());
    qsizetype withoutTrigger = 0;
    for (const QString& record : records) {
        const QString trigger = delimitedValue(record, kRecordMarker, kLabelStart);
        // Lines that do not begin with the marker also come out empty here. They are dropped
        // without being counted as skipped.
        if (trigger.isEmpty()) {
            // Espanso has no use for a match without a trigger.
            if (record.startsWith(kRecordMarker))
                ++withoutTrigger;
            continue;
        }
        const QString label = delimitedValue(record, kLabelStart, kReplaceStart);
        const QString replacement = delimitedValue(record, kReplaceStart, kReplaceEnd);
        // An unlabelled item gets a leading CR LF, which leaves an empty line above it once the
        // items are joined.
        items.append(label.isEmpty() ? QStringLiteral("\r\n") + matchItem(trigger, replacement)
                                     : matchItem(trigger, replacement, label));
    }
    if (skipped != nullptr)
        *skipped = withoutTrigger;
    return items;
}

} // namespace mw::convert
