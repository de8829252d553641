#include "core/convert/Finishing.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <QCollator>
#include <QSet>
#include <algorithm>
#include <vector>

namespace mw::convert {

ConvertSwitches readConvertSwitches(const settings::IniFile& ini) {
    using namespace settings;
    return {ini.readBool(Keys::ConvertSort), ini.readBool(Keys::ConvertWord),
            ini.readBool(Keys::ConvertCase), ini.readBool(Keys::ConvertDeDup),
            ini.readBool(Keys::ConvertLnSep)};
}

void sortItems(ItemList& items) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
}

namespace {
void appendToEvery(ItemList& items, const QString& tail) {
    for (QString& item : items)
        item += tail;
}
} // namespace

void addWordLine(ItemList& items) {
    appendToEvery(items, QStringLiteral("\r\n    word: true"));
}

void addCaseLine(ItemList& items) {
    appendToEvery(items, QStringLiteral("\r\n    propagate_case: true"));
}

void separateItems(ItemList& items) {
    appendToEvery(items, QStringLiteral("\r\n"));
}

void removeDuplicates(ItemList& items) {
    QSet<QString> seen;
    seen.reserve(items.size());
    std::vector<bool> keep(static_cast<std::size_t>(items.size()), false);
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const auto before = seen.size();
        seen.insert(items.at(i));
        keep[static_cast<std::size_t>(i)] = seen.size() != before;
    }
    ItemList kept;
    kept.reserve(seen.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (keep[static_cast<std::size_t>(i)])
            kept.append(std::move(items[i]));
    }
    items = std::move(kept);
}

ItemList finishItems(ItemList items, const ConvertSwitches& switches) {
    if (switches.sort)
        sortItems(items);
    if (switches.word)
        addWordLine(items);
    if (switches.cases)
        addCaseLine(items);
    if (switches.dedup)
        removeDuplicates(items);
    if (switches.lnSep)
        separateItems(items);
    return items;
}

ItemList finishABreevy8Items(ItemList items, const ConvertSwitches& switches) {
    if (switches.sort)
        sortItems(items);
    if (switches.lnSep)
        separateItems(items);
    if (switches.word)
        addWordLine(items);
    if (switches.cases)
        addCaseLine(items);
    if (switches.dedup)
        removeDuplicates(items);
    return items;
}

QString composeResult(const ItemList& items, const QString& sourcePath) {
    const QString crlf = QStringLiteral("\r\n");
    qsizetype size = sourcePath.size() + 128;
    for (const QString& item : items)
        size += item.size() + 2;
    QString text;
    text.reserve(size);
    text += items.size() == 1
                ? QStringLiteral("# Converted 1 match from file:")
                : QStringLiteral("# Converted %1 matches from file:").arg(items.size());
    text += crlf;
    text += QStringLiteral("# ") + sourcePath + crlf;
    text += QStringLiteral("# After review save as YML match file\r\n---\r\nmatches:\r\n");
    for (const QString& item : items) {
        text += item;
        text += crlf;
    }
    return text;
}

} // namespace mw::convert
