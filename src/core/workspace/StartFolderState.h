#pragma once

#include <QString>

namespace mw::workspace {

// What the start page says about the active folder when no document is open.
struct StartFolderState {
    bool usable = false;    // the active folder is a folder the program can read
    int matchFileCount = 0; // .yml and .yaml files directly in it
    QString message;        // one or two sentences for the user
    // True when the page should offer the Folder menu's choices: the active folder cannot be
    // used, or it is not Espanso's own folder because that one was not found.
    bool offerFolderChoices = false;
};

// Describes `activeFolder` for the start page; `espansoFolder` is Espanso's installed match
// folder, which the program looks for first. Reads only the folder's own listing.
StartFolderState describeStartFolder(const QString& activeFolder, const QString& espansoFolder);

} // namespace mw::workspace
