#include "cli/SettingsArgument.h"

#include <QFileInfo>
#include <cerrno>

namespace mw::cli {

std::expected<settings::IniFile, QString> openSettingsArgument(const QString& path) {
    // A dangling link counts as missing too.
    if (!QFileInfo::exists(path))
        return std::unexpected(QStringLiteral("%1: %2").arg(path, qt_error_string(ENOENT)));
    return settings::IniFile::open(path);
}

} // namespace mw::cli
