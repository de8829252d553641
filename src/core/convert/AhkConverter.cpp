#include "core/convert/AhkConverter.h"

#include "core/convert/SourceText.h"
#include "core/text/Lines.h"

namespace mw::convert {

std::optional<std::pair<QString, QString>> splitHotstring(QStringView line) {
    const QStringView marker = u"::";
    if (!line.startsWith(marker) || line.endsWith(marker))
        return std::nullopt;
    const qsizetype close = line.indexOf(marker, 3);
    if (close < 0)
        return std::nullopt;
    return std::pair{line.sliced(2, close - 2).toString(), line.sliced(close + 2).toString()};
}

ItemList ahkItems(QByteArrayView bytes, qsizetype* skipped) {
    // A script that is valid UTF-8 (with or without a byte order mark) is UTF-8; only otherwise
    // the older scripts' Windows-1252.
    const QString text = decodeSourceText(bytes);
    ItemList items;
    qsizetype withoutTrigger = 0;
    for (const QString& line : text::splitLines(text)) {
        if (const auto hotstring = splitHotstring(line))
            items.append(matchItem(hotstring->first, hotstring->second));
        else if (line.startsWith(u"::::") && !line.endsWith(u"::"))
            ++withoutTrigger; // a hotstring whose closing "::" follows the opening one
    }
    if (skipped != nullptr)
        *skipped = withoutTrigger;
    return items;
}

} // namespace mw::convert
