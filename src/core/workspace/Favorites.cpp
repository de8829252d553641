/*
 * Keeps the favorites as a list of full paths and moves them to and from numbered keys of an
 * IniFile. load rebuilds the list from the stored count and the keys "Favorite0" upward. store
 * clears the section and writes the list back out. sortedFavorites gives the display order without
 * changing the stored one.
 */
#include "core/workspace/Favorites.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace mw::workspace {

void Favorites::load(const settings::IniFile& ini) {
    entries_.clear();
    const int count = ini.readInt(settings::Keys::FavoritesCount);
    for (int i = 0; i < count; ++i) {
        const QString path = ini.readText(settings::Sections::Favorites,
                                          settings::Keys::Favorite.nameFor(i), QString());
        // Empty or missing keys are skipped, so the loaded list can be shorter than the stored
        // count.
        if (!path.isEmpty())
            entries_.append(path);
    }
}

void Favorites::store(settings::IniFile& ini) const {
    // Erasing first removes keys left over from a longer earlier list; otherwise "Favorite5" of
    // six old entries would survive a store of five.
    ini.eraseSection(settings::Sections::Favorites);
    ini.writeInt(settings::Keys::FavoritesCount, static_cast<int>(entries_.size()));
    for (qsizetype i = 0; i < entries_.size(); ++i)
        ini.writeText(settings::Sections::Favorites,
                      settings::Keys::Favorite.nameFor(static_cast<int>(i)), entries_[i]);
}

bool Favorites::removeLast(const QString& path) {
    const qsizetype at = entries_.lastIndexOf(path);
    if (at < 0)
        return false;
    entries_.removeAt(at);
    return true;
}

QStringList sortedFavorites(QStringList entries) {
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable sort: entries that compare equal, such as "A.yml" and "a.yml", keep their stored
    // order.
    std::stable_sort(
        entries.begin(), entries.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return entries;
}

} // namespace mw::workspace
