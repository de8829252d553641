#pragma once

#include <QString>

namespace mw::settings {

// The user's configuration folder without trailing separator: $XDG_CONFIG_HOME, by default
// ~/.config (on macOS ~/Library/Application Support). Empty when no home folder is known.
QString userConfigFolder();

// "Matchwright.ini" in `executableFolder` when that file exists (a portable installation keeps
// its settings beside the program); otherwise "matchwright/Matchwright.ini" in `configFolder`.
// The file and its folder need not exist: the first write-back creates them.
QString settingsFilePathFor(const QString& executableFolder, const QString& configFolder);

// settingsFilePathFor() for the running program and the user's configuration folder.
QString settingsFilePath();

} // namespace mw::settings
