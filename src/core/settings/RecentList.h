#pragma once

#include "core/settings/SettingKey.h"

#include <QStringList>

namespace mw::settings {

class IniFile;

// A most-recently-used list of paths, newest first, at most nine entries. Paths are compared
// ignoring letter case, so one path never appears twice.
class RecentList {
public:
    static constexpr int MaxEntries = 9;

    const QStringList& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }

    // Moves `path` to the front (or puts it there) and drops the oldest beyond nine. An empty
    // path is ignored.
    void add(const QString& path);
    // Removes every entry equal to `path` ignoring letter case.
    void remove(const QString& path);
    void clear() { entries_.clear(); }

    // Replaces the list with keys 1 to 9 of `keys` (key 1 newest); empty values are skipped.
    void load(const IniFile& ini, const NumberedKey& keys);
    // Writes entry n to key n for n from 1 to 9, deleting the keys the list has no entry for.
    void store(IniFile& ini, const NumberedKey& keys) const;

private:
    QStringList entries_;
};

} // namespace mw::settings
