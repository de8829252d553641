#pragma once

#include <QString>

namespace mw::settings {

class IniFile;

// Makes `ComponentProps`/`MaxFileMB` of `ini` the size limit of every file the program reads.
void applyReadLimit(const IniFile& ini);

// The same from the settings file at `path`; a file that cannot be read leaves the default.
void applyReadLimitFrom(const QString& path);

} // namespace mw::settings
