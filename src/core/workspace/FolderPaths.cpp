/*
 * Builds the text of the Paths page's two copy commands, and decides which portable Espanso
 * folders that page shows. portablePaths derives them either from the packages folder in portable
 * mode or from the running Espanso. listText lays out fixed headed blocks separated by blank
 * lines, with subfolders optionally listed under two of them. allPathsWithSubfoldersText lists
 * those subfolders first and stops with a message if either folder is missing.
 */
#include "core/workspace/FolderPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace mw::workspace {

using namespace Qt::Literals::StringLiterals;

namespace {

QString shown(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

QString parentOf(const QString& folder) {
    // normalFolder removes a trailing "/" first; without that, "D:/E/match/packages/" would give
    // "D:/E/match/packages" rather than "D:/E/match".
    return QFileInfo(normalFolder(folder)).path();
}

std::expected<QStringList, QString> subfolders(const QString& folder, const QString& what) {
    if (folder.isEmpty())
        return std::unexpected(
            u"The %1 is not assigned.\r\nIts subfolders cannot be listed."_s.arg(what));
    if (!QFileInfo(folder).isDir())
        return std::unexpected(
            u"The %1 was not found:\r\n%2\r\nIts subfolders cannot be listed."_s.arg(
                what, shown(folder)));
    QStringList list;
    const QDir dir(folder);
    // Only directories, "." and ".." left out, sorted by name; each is shown as a full native
    // path.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        list.append(shown(dir.filePath(name)));
    return list;
}

QString listText(const FolderPathList& paths, const QStringList* defaultSubfolders,
                 const QStringList* packageSubfolders) {
    const QString notAssigned = u"Not assigned"_s;
    QStringList lines;
    const auto block = [&lines](const QString& heading, const QString& folder,
                                const QStringList* below) {
        // A blank line goes before every block except the first, and an empty folder shows as an
        // empty line under its heading.
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(heading);
        lines.append(folder);
        if (below != nullptr)
            lines.append(*below);
    };
    block(u"* Matchwright active folder:"_s, shown(paths.activeFolder), nullptr);
    block(defaultSubfolders ? u"* Installed Espanso default folder and subfolders:"_s
                            : u"* Installed Espanso default folder:"_s,
          shown(paths.installDefault), defaultSubfolders);
    block(u"* Installed Espanso config folder:"_s, shown(paths.installConfig), nullptr);
    block(u"* Portable Espanso default folder:"_s,
          paths.portable ? shown(paths.portable->defaultFolder) : notAssigned, nullptr);
    block(u"* Portable Espanso config folder:"_s,
          paths.portable ? shown(paths.portable->configFolder) : notAssigned, nullptr);
    block(packageSubfolders ? u"* Espanso packages folder and subfolders:"_s
                            : u"* Espanso packages folder:"_s,
          shown(paths.packagesFolder), packageSubfolders);
    // CR LF joins, with nothing after the last line.
    return lines.join(u"\r\n"_s);
}

} // namespace

std::optional<PortablePaths> portablePaths(bool portableMode, const QString& packagesFolder,
                                           const std::optional<PortableFolders>& running) {
    if (portableMode && !packagesFolder.isEmpty()) {
        const QString match = parentOf(packagesFolder);
        // Example: packagesFolder "D:/E/.espanso/match/packages" gives match "D:/E/.espanso/match"
        // and config "D:/E/.espanso/config".
        return PortablePaths{match, QDir(parentOf(match)).filePath(u"config"_s)};
    }
    // A running Espanso counts only when its image path was found and its ".espanso/match" folder
    // exists.
    if (running && !running->programFolder.isEmpty() && QFileInfo(running->defaultFolder()).isDir())
        return PortablePaths{running->defaultFolder(), running->configFolder()};
    return std::nullopt;
}

QString allPathsText(const FolderPathList& paths) {
    return listText(paths, nullptr, nullptr);
}

std::expected<QString, QString> allPathsWithSubfoldersText(const FolderPathList& paths) {
    // The default folder is checked first, so when both folders are missing its message is the one
    // returned.
    const auto defaults = subfolders(paths.installDefault, u"installed Espanso default folder"_s);
    if (!defaults)
        return std::unexpected(defaults.error());
    const auto packages = subfolders(paths.packagesFolder, u"Espanso packages folder"_s);
    if (!packages)
        return std::unexpected(packages.error());
    return listText(paths, &*defaults, &*packages);
}

} // namespace mw::workspace
