#pragma once

#include "core/workspace/EspansoFolders.h"

#include <QString>
#include <expected>
#include <optional>

namespace mw::workspace {

// The folders of a portable Espanso, as the settings dialog's Paths page shows them.
struct PortablePaths {
    QString defaultFolder;
    QString configFolder;
};

// The portable folders: in portable mode those around the packages folder P (P's parent, and
// P's grandparent's "config"); otherwise, when Espanso runs from a folder B holding
// ".espanso/match", B's ".espanso/match" and ".espanso/config"; else none.
std::optional<PortablePaths> portablePaths(bool portableMode, const QString& packagesFolder,
                                           const std::optional<PortableFolders>& running);

// Every folder the Paths page lists.
struct FolderPathList {
    QString activeFolder;
    QString installDefault;
    QString installConfig;
    std::optional<PortablePaths> portable;
    QString packagesFolder; // empty when there is none
};

// "Copy all paths": the headed list, lines separated by CR LF, no line break at the end.
QString allPathsText(const FolderPathList& paths);

// "Copy all paths plus subfolders": the same list with the immediate subfolders of the install
// default folder and of the packages folder under their headings, in name order. Fails, naming
// the folder, when either of the two folders does not exist.
std::expected<QString, QString> allPathsWithSubfoldersText(const FolderPathList& paths);

} // namespace mw::workspace
