#pragma once

#include <QString>
#include <vector>

namespace mw::workspace {

// One entry of the Packages menu's listing: a folder (a submenu) or a file (an item).
struct PackageEntry {
    QString name; // shown with its extension
    QString path;
    bool isFolder = false;
    std::vector<PackageEntry> children;
};

// The content of the packages folder: subfolders (name order, case ignored) before the
// `*.yml` and `*.md` files of each level. Folders without such files anywhere below are left
// out; links to folders are not followed, so a loop cannot make the listing endless.
std::vector<PackageEntry> listPackagesTree(const QString& folder);

} // namespace mw::workspace
