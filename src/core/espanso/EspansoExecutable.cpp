/*
 * Locates the Espanso command-line executable by trying the configured path, then the PATH
 * folders, then a per-platform list of install locations, and returns the first hit. machineSearch
 * collects those inputs from the running process and the home folder. findEspansoExecutable only
 * checks the file system against whatever search it is given.
 */
#include "core/espanso/EspansoExecutable.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mw::espanso {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isExecutableFile(const QString& path) {
    const QFileInfo info(path);
    // An empty path is rejected at once, so an unset setting never matches.
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

} // namespace

QStringList espansoInstallPaths(const QString& home) {
#if defined(Q_OS_WIN)
    Q_UNUSED(home);
    // On Windows the only candidate is espansod.exe under the generic data location; the home
    // folder is not used.
    return {QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        u"/Programs/espanso/espansod.exe"_s)};
#elif defined(Q_OS_MACOS)
    return {u"/Applications/Espanso.app/Contents/MacOS/espanso"_s,
            home + u"/Applications/Espanso.app/Contents/MacOS/espanso"_s,
            u"/usr/local/bin/espanso"_s, u"/opt/homebrew/bin/espanso"_s};
#else
    // Distribution packages, `env-path register` of the AppImage and builds from source, the
    // AppImage where Espanso's install guide puts it, user-local installs, cargo and snap.
    return {u"/usr/bin/espanso"_s,
            u"/usr/local/bin/espanso"_s,
            home + u"/opt/Espanso.AppImage"_s,
            home + u"/.local/bin/espanso"_s,
            home + u"/.local/bin/Espanso.AppImage"_s,
            u"/opt/Espanso.AppImage"_s,
            home + u"/.cargo/bin/espanso"_s,
            u"/snap/bin/espanso"_s};
#endif
}

ExecutableSearch machineSearch(const QString& configured) {
    const QString path = qEnvironmentVariable("PATH");
    // Empty PATH entries are dropped, so an unset PATH gives no folders and the PATH step is
    // skipped.
    return {configured, path.split(QDir::listSeparator(), Qt::SkipEmptyParts),
            espansoInstallPaths(QDir::homePath())};
}

QString findEspansoExecutable(const ExecutableSearch& search) {
    if (isExecutableFile(search.configured))
        return QFileInfo(search.configured).absoluteFilePath();
    if (!search.pathFolders.isEmpty()) {
#ifdef Q_OS_WIN
        const QString name = u"espansod"_s;
#else
        const QString name = u"espanso"_s;
#endif
        const QString found = QStandardPaths::findExecutable(name, search.pathFolders);
        if (!found.isEmpty())
            return found;
    }
    for (const QString& path : search.installedPaths)
        if (isExecutableFile(path))
            return path;
    return QString();
}

} // namespace mw::espanso
