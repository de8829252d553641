/*
 * Picks the instance socket path: the runtime folder when it is absolute, otherwise a private
 * matchwright folder under the cache folder, which privateSocketFolder creates and checks.
 */
#include "ipc/SocketPath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace mw::ipc {

QString privateSocketFolder(const QString& cacheFolder) {
    if (cacheFolder.isEmpty() || !QDir::isAbsolutePath(cacheFolder) || !QDir().mkpath(cacheFolder))
        return {};
    const QString folder = QDir(cacheFolder).filePath(u"matchwright"_s);
    const QByteArray native = QFile::encodeName(folder);
    // An existing entry (EEXIST) is accepted here because the lstat check below decides whether it
    // can be used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // lstat does not follow links, so a symlink fails S_ISDIR and is refused, as is a folder owned
    // by another user.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        return {};
    // The mode is changed only when group or other bits (mask 077) are set, leaving a 0700 folder
    // untouched.
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return folder;
}

QString instanceSocketPath(const QString& runtimeFolder, const QString& cacheFolder) {
    // A relative or empty runtime folder is ignored in favour of the cache folder.
    const QString folder = !runtimeFolder.isEmpty() && QDir::isAbsolutePath(runtimeFolder)
                               ? runtimeFolder
                               : privateSocketFolder(cacheFolder);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(u"MatchwrightSingletonMutex"_s);
}

QString instanceSocketPath() {
    // Qt answers empty when the runtime folder is unset and its /tmp fallback is not ours.
    return instanceSocketPath(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}

} // namespace mw::ipc
