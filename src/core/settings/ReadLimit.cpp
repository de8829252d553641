/*
 * Hands MaxFileMB, or its table default when absent or unparsed, to the reader's global size
 * limit. Errors opening the file are ignored.
 */
#include "core/settings/ReadLimit.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/text/FileRead.h"

namespace mw::settings {

void applyReadLimit(const IniFile& ini) {
    text::setMaxFileMB(ini.readInt(Keys::MaxFileMB));
}

void applyReadLimitFrom(const QString& path) {
    if (const auto ini = IniFile::open(path))
        applyReadLimit(*ini);
}

} // namespace mw::settings
