#pragma once

#include "core/recovery/SwapFolder.h"

#include <QString>
#include <vector>

namespace mw::recovery {

// What the user is told about a file on disk beside its recovered text.
QString diskChangeText(DiskChange change);

// One line of `recover --list`, tab-separated: the file (full path) or untitled name, the time
// of the copy, the size of its text in bytes, the swap file, and a note when there is one
// (unreadable, the file changed or deleted on disk since, in use by a running instance).
QString swapListLine(const SwapEntry& entry);

// The readable copies that belong to `name`: a file (a relative path counts from the current
// folder, letter case ignored as for open documents) or an untitled name; newest first.
std::vector<const SwapEntry*> copiesOf(const std::vector<SwapEntry>& entries, const QString& name);

} // namespace mw::recovery
