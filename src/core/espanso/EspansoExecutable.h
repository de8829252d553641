#pragma once

#include <QString>
#include <QStringList>

// Where the program finds Espanso's command-line executable.
namespace mw::espanso {

// What the search looks at, in this order.
struct ExecutableSearch {
    QString configured;         // the executable named in the settings; empty: none
    QStringList pathFolders;    // the folders of PATH
    QStringList installedPaths; // where Espanso's installers and packages put it
};

// The places Espanso's own installers and the distributions' packages put the executable on this
// platform, for the user whose home folder is `home`.
QStringList espansoInstallPaths(const QString& home);

// The search of this machine: `configured`, the process's PATH and the install paths.
ExecutableSearch machineSearch(const QString& configured);

// The first executable file of the search: the configured one when it is one, else `espanso` in
// a PATH folder, else the first install path that holds an executable. Empty when none is found.
QString findEspansoExecutable(const ExecutableSearch& search);

} // namespace mw::espanso
