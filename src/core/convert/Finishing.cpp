/*
 * Applies the optional finishing steps to converted match items and builds the final text. The
 * switches are read from the settings file, each step rewrites the item list in place, and the two
 * finish functions set the order in which the steps run. Sorting builds one key per item and then
 * reorders indices stably, so items with equal keys keep their input order. Duplicate removal
 * compares whole finished texts and keeps the last copy of each. composeResult joins the finished
 * items under the header lines with CR LF breaks.
 */
#include "core/convert/Finishing.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/yaml/YamlQuote.h"

#include <QCollator>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace mw::convert {

ConvertSwitches readConvertSwitches(const settings::IniFile& ini) {
    using namespace settings;
    // The braced list fills ConvertSwitches by position, so the keys must be read in its field
    // order: sort, word, cases, dedup, lnSep.
    return {ini.readBool(Keys::ConvertSort), ini.readBool(Keys::ConvertWord),
            ini.readBool(Keys::ConvertCase), ini.readBool(Keys::ConvertDeDup),
            ini.readBool(Keys::ConvertLnSep)};
}

namespace {
// `text` with every code point simply case-folded, as the C locale's case-insensitive comparison
// folds it; ASCII, nearly all of a trigger, takes the short way.
QString foldedKey(const QString& text) {
    const qsizetype n = text.size();
    QString key(n, Qt::Uninitialized);
    const QChar* in = text.constData();
    QChar* out = key.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        // In ASCII only A to Z change, by adding 32, so 'Q' (0x51) becomes 'q' (0x71); every other
        // ASCII unit is copied unchanged.
        if (c < 0x80) {
            out[i] = QChar(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
        } else if (in[i].isHighSurrogate() && i + 1 < n && in[i + 1].isLowSurrogate()) {
            // A valid surrogate pair is decoded to one code point so that it folds as a whole. The
            // folded value is written back as two units into the same two slots, so key keeps the
            // length of text, and i then skips the low surrogate.
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(in[i], in[i + 1]));
            out[i] = QChar(QChar::highSurrogate(folded));
            out[i + 1] = QChar(QChar::lowSurrogate(folded));
            ++i;
        } else {
            // Lone surrogates and all other non-ASCII BMP units fold one unit at a time.
            out[i] = in[i].toCaseFolded();
        }
    }
    return key;
}
} // namespace

void sortItems(ItemList& items) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each item's key is made once rather than at every comparison. In the C locale the collator
    // compares code units with letter case folded, which the folded texts reproduce.
    std::vector<qsizetype> order(static_cast<std::size_t>(items.size()));
    // order starts as 0..n-1. Sorting these indices instead of the strings keeps each key tied to
    // its item, and stable_sort keeps equal keys in input order, so "abc" and "ABC", which fold to
    // the same key, stay as given.
    std::iota(order.begin(), order.end(), qsizetype{0});
    // A comparison of folded texts matches the collator only in the C locale; any other locale
    // uses the collator's own sort keys.
    if (collator.locale().language() == QLocale::C) {
        std::vector<QString> keys;
        keys.reserve(order.size());
        for (const QString& item : std::as_const(items))
            keys.push_back(foldedKey(item));
        // QString's operator< compares UTF-16 code units, so after folding "B" sorts before "é"
        // because 0x62 is less than 0xE9.
        std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
            return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
        });
    } else {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(order.size());
        for (const QString& item : std::as_const(items))
            keys.push_back(collator.sortKey(item));
        std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
            return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
        });
    }
    // The items are moved rather than copied into their new order. items holds moved-from strings
    // until the assignment below replaces it.
    ItemList sorted;
    sorted.reserve(items.size());
    for (const qsizetype index : order)
        sorted.append(std::move(items[index]));
    items = std::move(sorted);
}

namespace {
// Appends the same text to every item in place; an empty list stays as it is.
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

// The walk goes backwards, and an item is kept only when inserting it grows the set, which makes
// it the first of its text seen from the end. For A, B, A, index 2 (A) and index 1 (B) are kept
// and index 0 is dropped, giving B, A.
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
    // The number of distinct texts in seen is exactly the number of items kept.
    kept.reserve(seen.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (keep[static_cast<std::size_t>(i)])
            kept.append(std::move(items[i]));
    }
    items = std::move(kept);
}

// Dedup runs after the word and case lines are added and before the separator, so every compared
// text carries the same added lines.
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

// Here the separator is appended before the word and case lines, so the empty line ends up between
// the value and those lines. Dedup runs last, on the fully finished texts.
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

QString composeResult(const ItemList& items, const QString& sourcePath, qsizetype skipped) {
    const QString crlf = QStringLiteral("\r\n");
    // The reserve estimates the final length from each item plus its CR LF, the path and some room
    // for the header lines, so the appends rarely reallocate.
    qsizetype size = sourcePath.size() + 128;
    for (const QString& item : items)
        size += item.size() + 2;
    QString text;
    text.reserve(size);
    // Only exactly one item gets the singular wording. Zero uses the count form, as in "#
    // Converted 0 matches from file:".
    text += items.size() == 1
                ? QStringLiteral("# Converted 1 match from file:")
                : QStringLiteral("# Converted %1 matches from file:").arg(items.size());
    text += crlf;
    text += yaml::pathComment(sourcePath) + crlf;
    // The skipped line appears only for a positive count, so the default of 0 leaves it out.
    if (skipped > 0) {
        text += skipped == 1 ? QStringLiteral("# Skipped 1 item without a trigger")
                             : QStringLiteral("# Skipped %1 items without a trigger").arg(skipped);
        text += crlf;
    }
    text += QStringLiteral("# After review save as YML match file\r\n---\r\nmatches:\r\n");
    for (const QString& item : items) {
        text += item;
        text += crlf;
    }
    return text;
}

} // namespace mw::convert
