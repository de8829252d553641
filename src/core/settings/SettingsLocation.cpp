#include "core/settings/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mw::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString FileName = u"Matchwright.ini"_s;

QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

QString userConfigFolder() {
#ifdef Q_OS_MACOS
    const auto location = QStandardPaths::GenericDataLocation;
#else
    const auto location = QStandardPaths::GenericConfigLocation;
#endif
    return withoutTrailingSeparator(QStandardPaths::writableLocation(location));
}

QString settingsFilePathFor(const QString& executableFolder, const QString& configFolder) {
    const QString portable = QDir(executableFolder).filePath(FileName);
    if (!executableFolder.isEmpty() && QFileInfo(portable).isFile())
        return portable;
    return QDir(configFolder).filePath(u"matchwright/"_s + FileName);
}

QString settingsFilePath() {
    return settingsFilePathFor(QCoreApplication::applicationDirPath(), userConfigFolder());
}

} // namespace mw::settings
