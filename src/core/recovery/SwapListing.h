#pragma once

#include "core/recovery/SwapFolder.h"

#include <QString>
#include <vector>

namespace mw::recovery {

// What the user is told about a file on disk beside its recovered text.
QString diskChangeText(DiskChange change);

// One document of the recovery offer, as the list shows it.
struct SwapRow {
    QString document; // file name or untitled name (the swap file's name when unreadable)
    QString folder;   // the file's folder (the swap folder when unreadable); empty if untitled
    QString time;     // when the copy was taken
    QString state;    // the file on disk since, or why the copy cannot be read
};
SwapRow swapRow(const SwapEntry& entry);

// One line of `recover --list`, tab-separated: the file (full path) or untitled name, the time
// of the copy, the size of its text in bytes, the swap file, and a note when there is one
// (unreadable, the file changed or deleted on disk since, in use by a running instance).
QString swapListLine(const SwapEntry& entry);

// The readable copies that belong to `name`: a file (a relative path counts from the current
// folder, letter case ignored as for open documents) or an untitled name; newest first.
std::vector<const SwapEntry*> copiesOf(const std::vector<SwapEntry>& entries, const QString& name);

} // namespace mw::recovery
