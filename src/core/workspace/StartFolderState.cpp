/*
 * Turns the active folder into the start page's state by checking, in order, that it exists, is a
 * directory and can be read. The first check that fails returns an unusable state with a message
 * and the folder choices. A usable folder reports how many YAML files sit directly in it. When
 * Espanso's own folder is a different one and is missing, a note about it is added after that
 * count.
 */
#include "core/workspace/StartFolderState.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace mw::workspace {

namespace {

// Paths in messages use the platform's separators, for example backslashes on Windows.
QString shown(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

// Compares cleaned paths, so "a/b/" and "a/./b" are the same folder. No case folding or link
// resolving is done, and two empty paths compare equal.
bool sameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

StartFolderState describeStartFolder(const QString& activeFolder, const QString& espansoFolder) {
    StartFolderState state;
    const QFileInfo active(activeFolder);
    // Worked out before the existence check, so the message for a missing folder can say whether
    // the missing one is Espanso's own.
    const bool isEspansoFolder = sameFolder(activeFolder, espansoFolder);
    if (activeFolder.isEmpty() || !active.exists()) {
        state.offerFolderChoices = true;
        state.message = isEspansoFolder
                            ? u"Espanso's match folder %1 was not found: Espanso may not be "
                              "installed yet, or keeps its files elsewhere. Choose a folder:"_s.arg(
                                  shown(activeFolder))
                            : u"The active folder %1 does not exist. Choose a folder:"_s.arg(
                                  shown(activeFolder));
        return state;
    }
    if (!active.isDir()) {
        state.offerFolderChoices = true;
        state.message =
            u"The active folder %1 is not a folder. Choose a folder:"_s.arg(shown(activeFolder));
        return state;
    }
    QDir dir(activeFolder);
    // Unreadable folders stop here, before listing, so a count of 0 is only ever reported for a
    // folder that could be read.
    if (!active.isReadable() || !dir.exists()) {
        state.offerFolderChoices = true;
        state.message =
            u"The active folder %1 cannot be read. Choose a folder:"_s.arg(shown(activeFolder));
        return state;
    }
    state.usable = true;
    // Only readable files directly in the folder with either extension count, not subfolders or
    // their contents.
    state.matchFileCount =
        int(dir.entryList({u"*.yml"_s, u"*.yaml"_s}, QDir::Files | QDir::Readable).size());
    // Exactly one file gets the singular wording; 0 and 2 or more use the plural.
    state.message = state.matchFileCount == 1
                        ? u"Active folder: %1, with 1 match file."_s.arg(shown(activeFolder))
                        : u"Active folder: %1, with %2 match files."_s.arg(shown(activeFolder))
                              .arg(state.matchFileCount);
    // The state stays usable here, yet still offers the folder choices, because Espanso's named
    // folder is not a directory.
    if (!isEspansoFolder && !espansoFolder.isEmpty() && !QFileInfo(espansoFolder).isDir()) {
        state.offerFolderChoices = true;
        state.message +=
            u" Espanso's own match folder %1 was not found."_s.arg(shown(espansoFolder));
    }
    return state;
}

} // namespace mw::workspace
