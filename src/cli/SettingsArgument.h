#pragma once

#include "core/settings/IniFile.h"

#include <QString>
#include <expected>

namespace mw::cli {

// The settings file named by --settings. Unlike the program's own settings file, which starts
// empty when missing, a file the user names must be there: a missing one fails with
// "PATH: No such file or directory", as does any reading failure with its message.
std::expected<settings::IniFile, QString> openSettingsArgument(const QString& path);

} // namespace mw::cli
