/*
 * Keeps the list only in memory between load() and store(). add() calls remove() first, so
 * re-adding a path in any letter case moves it to the front, and the list is then trimmed to
 * MaxEntries.
 */
#include "core/settings/RecentList.h"

#include "core/settings/IniFile.h"

namespace mw::settings {

void RecentList::add(const QString& path) {
    if (path.isEmpty())
        return;
    remove(path);
    entries_.prepend(path);
    while (entries_.size() > MaxEntries)
        entries_.removeLast();
}

void RecentList::remove(const QString& path) {
    entries_.removeIf(
        [&path](const QString& entry) { return entry.compare(path, Qt::CaseInsensitive) == 0; });
}

// A path stored twice keeps its lower number: MRUFile3=A and MRUFile1=a load as just a.
void RecentList::load(const IniFile& ini, const NumberedKey& keys) {
    entries_.clear();
    // Oldest first, so each add puts the newer entry in front and the stored order survives.
    for (int n = MaxEntries; n >= 1; --n)
        add(ini.readText(keys.section, keys.nameFor(n), QString()));
}

void RecentList::store(IniFile& ini, const NumberedKey& keys) const {
    for (int n = 1; n <= MaxEntries; ++n) {
        // Keys past the list's end are deleted, so no stale entry from a longer list survives.
        if (n <= entries_.size())
            ini.writeText(keys.section, keys.nameFor(n), entries_[n - 1]);
        else
            ini.deleteKey(keys.section, keys.nameFor(n));
    }
}

} // namespace mw::settings
