/*
 * Builds the Packages menu tree recursively: each level lists its subfolders first, each expanded
 * into its own entries, then its *.yml and *.md files, both in case-insensitive name order.
 */
#include "core/workspace/PackagesTree.h"

#include <QDir>
#include <QFileInfo>

namespace mw::workspace {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kMaxDepth = 16;

std::vector<PackageEntry> listLevel(const QString& folder, int depth) {
    std::vector<PackageEntry> entries;
    // A level past kMaxDepth lists nothing, so a folder reached there is dropped like an empty
    // one.
    if (depth > kMaxDepth)
        return entries;
    const QDir dir(folder);
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, order)) {
        PackageEntry entry{sub.fileName(), sub.absoluteFilePath(), true,
                           listLevel(sub.absoluteFilePath(), depth + 1)};
        // A folder is kept only when something below it was listed.
        if (!entry.children.empty())
            entries.push_back(std::move(entry));
    }
    for (const QFileInfo& file : dir.entryInfoList({u"*.yml"_s, u"*.md"_s}, QDir::Files, order))
        entries.push_back({file.fileName(), file.absoluteFilePath(), false, {}});
    return entries;
}

} // namespace

std::vector<PackageEntry> listPackagesTree(const QString& folder) {
    return listLevel(folder, 0);
}

} // namespace mw::workspace
