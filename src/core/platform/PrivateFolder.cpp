#include "core/platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace mw::platform {

namespace {

QString failure(const QString& folder, const QString& why) {
    return u"Cannot use the private folder %1: %2"_s.arg(QDir::toNativeSeparators(folder), why);
}

#ifdef Q_OS_UNIX
QString systemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

} // namespace

std::expected<QString, QString> ensurePrivateFolder(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::unexpected(failure(path, u"not an absolute path"_s));
    const QString folder = QDir::cleanPath(path);
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return std::unexpected(failure(folder, u"cannot create %1"_s.arg(parent)));
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return std::unexpected(failure(folder, systemMessage(errno)));
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return std::unexpected(failure(folder, systemMessage(errno)));
    if (S_ISLNK(info.st_mode))
        return std::unexpected(failure(folder, u"it is a symbolic link"_s));
    if (!S_ISDIR(info.st_mode))
        return std::unexpected(failure(folder, u"it is not a folder"_s));
    if (info.st_uid != ::geteuid())
        return std::unexpected(failure(folder, u"it belongs to another user"_s));
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return std::unexpected(failure(folder, systemMessage(errno)));
#else
    if (!QDir().mkpath(folder))
        return std::unexpected(failure(folder, u"cannot create it"_s));
#endif
    return folder;
}

} // namespace mw::platform
