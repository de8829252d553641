#pragma once

#include "core/convert/ConvertedItem.h"

#include <QString>

namespace mw::settings {
class IniFile;
}

namespace mw::convert {

// The five conversion switches of the settings file's "Convert" section.
struct ConvertSwitches {
    bool sort = true;   // Sort
    bool word = false;  // Word
    bool cases = false; // Case: propagate_case
    bool dedup = true;  // DeDup
    bool lnSep = false; // LnSep
};

// The switches as stored, each absent or unreadable key giving its default.
ConvertSwitches readConvertSwitches(const settings::IniFile& ini);

// Orders the items by their whole texts with the user locale's collation, ignoring letter case.
// Items that compare equal keep their relative order, so results are reproducible.
void sortItems(ItemList& items);
// Adds the line "    word: true" after the last line of every item.
void addWordLine(ItemList& items);
// Adds the line "    propagate_case: true" after the last line of every item.
void addCaseLine(ItemList& items);
// Of several identical items (exact, case-sensitive) keeps only the last, at its own place.
void removeDuplicates(ItemList& items);
// Appends a line break to every item, so an empty line follows each match in the result.
void separateItems(ItemList& items);

// The finishing steps of every converter but aBreevy8: sort, word, case, duplicates, separate.
ItemList finishItems(ItemList items, const ConvertSwitches& switches);
// aBreevy8's own order: sort, separate, word, case, duplicates. With LnSep and Word or Case on,
// the empty line therefore stands between a match's last value line and its word or case line.
ItemList finishABreevy8Items(ItemList items, const ConvertSwitches& switches);

// The text for a new editor tab: the four header lines (count, source path, the review hint,
// "---"), "matches:" and every item followed by CR LF. `sourcePath` is shown as
// yaml::pathComment writes it, so no character of it can end the comment or spoil the YAML. When
// `skipped` source items were left out for want of a trigger, a line after the path says so.
QString composeResult(const ItemList& items, const QString& sourcePath, qsizetype skipped = 0);

} // namespace mw::convert
