#include "core/convert/AhkConverter.h"

#include "core/text/Lines.h"
#include "core/text/Windows1252.h"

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

ItemList ahkItems(QByteArrayView bytes) {
    const QString text = text::decodeWindows1252(bytes);
    ItemList items;
    for (const QString& line : text::splitLines(text)) {
        if (const auto hotstring = splitHotstring(line))
            items.append(matchItem(hotstring->first, hotstring->second));
    }
    return items;
}

} // namespace mw::convert
