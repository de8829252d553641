/*
 * Picks the settings file path, preferring a portable copy beside the executable. The check for
 * that file runs on every call, so creating or deleting it switches the location at the next
 * lookup.
 */
#include "core/settings/SettingsLocation.h"

#include "core/platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace mw::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString FileName = u"Matchwright.ini"_s;

} // namespace

QString userConfigFolder() {
    return platform::GetSpecialFolder(platform::SpecialFolder::RoamingAppData);
}

QString settingsFilePathFor(const QString& executableFolder, const QString& configFolder) {
    const QString portable = QDir(executableFolder).filePath(FileName);
    // An empty folder is rejected because QDir("") means the current directory.
    if (!executableFolder.isEmpty() && QFileInfo(portable).isFile())
        return portable;
    return QDir(configFolder).filePath(u"matchwright/"_s + FileName);
}

QString settingsFilePath() {
    return settingsFilePathFor(QCoreApplication::applicationDirPath(), userConfigFolder());
}

} // namespace mw::settings
