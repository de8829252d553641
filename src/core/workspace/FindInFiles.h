#pragma once

#include "core/workspace/PhraseMatcher.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace mw::workspace {

// True when `path` matches the exclusion mask "*.*~*" (a name without extension gets a "."
// appended first): backup copies such as "base.yml~".
bool excludedFromFind(const QString& path);

// Whether the file at `path` holds the phrase. It is read in blocks and the reading stops at the
// first occurrence; a file that cannot be read, or is no regular file, does not.
bool fileHoldsPhrase(const QString& path, const PhraseMatcher& matcher);

// The `*.yml` files directly in `folder` whose content holds `phrase`, in name order (case
// ignored), skipping excluded and unreadable files. `onMatch` is told each file as it is found;
// returning false from it stops the search.
QStringList findInFolder(const QString& folder, const QString& phrase,
                         const FileFindOptions& options,
                         const std::function<bool(const QString& name)>& onMatch = {});

// The same search in `folder` and all its subfolders; paths relative to `folder`, in the
// folder tree's order.
QStringList findInTree(const QString& folder, const QString& phrase,
                       const FileFindOptions& options);

// Whether the find text asks the leading-or-trailing-space question: it differs from its trimmed
// form.
bool hasOuterSpace(const QString& text);

} // namespace mw::workspace
