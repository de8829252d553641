#pragma once

#include <QStringList>

namespace mw::settings {
class IniFile;
}

namespace mw::workspace {

// The ordered favorites: full paths of files or folders, stored in section "Favorites" as
// "Favorites_Count" and "Favorite0" to "Favorite<count - 1>".
class Favorites {
public:
    const QStringList& entries() const { return entries_; }
    void setEntries(const QStringList& entries) { entries_ = entries; }

    void load(const settings::IniFile& ini);
    // Erases the section and writes it anew.
    void store(settings::IniFile& ini) const;
    // Removes the last entry equal to `path` (exact text); false when there is none.
    bool removeLast(const QString& path);

private:
    QStringList entries_;
};

// The favorites ordered as the organizer's "Sort" orders them: locale order, case ignored.
QStringList sortedFavorites(QStringList entries);

} // namespace mw::workspace
