/*
 * Takes an exclusive lock on a file in one try, without waiting: on Unix by opening the file and
 * calling flock, elsewhere through QLockFile. tryLock is the only way a FileLock is built, and it
 * reports a taken lock, a lock held elsewhere or an error text. The Handle owns the open
 * descriptor or the lock file, and the lock is released when the FileLock, and with it the Handle,
 * is destroyed.
 */
#include "core/platform/FileLock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace mw::platform {

#ifdef Q_OS_UNIX

struct FileLock::Handle {
    int fd = -1;
    ~Handle() {
        if (fd >= 0)
            ::close(fd);
    }
};

FileLock::Attempt FileLock::tryLock(const QString& path, bool create) {
    Attempt attempt;
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW refuses a link as the last path part, and O_CLOEXEC keeps the descriptor, and so
    // the lock, out of started programs; mode 0600 applies only when the file is created.
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    auto handle = std::make_unique<Handle>();
    handle->fd = ::open(native.constData(), flags, 0600);
    if (handle->fd < 0) {
        attempt.error = QString::fromLocal8Bit(std::strerror(errno));
        return attempt;
    }
    // LOCK_NB makes a held lock fail with EWOULDBLOCK at once; any other errno is reported as an
    // error. On either return the Handle's destructor closes the descriptor.
    if (::flock(handle->fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            attempt.heldElsewhere = true;
        else
            attempt.error = QString::fromLocal8Bit(std::strerror(errno));
        return attempt;
    }
    attempt.lock.reset(new FileLock(path, std::move(handle)));
    return attempt;
}

bool FileLock::removeFile() {
    // The unlink runs while the descriptor is still open and locked; a file that is already gone
    // (ENOENT) counts as removed.
    return ::unlink(QFile::encodeName(path_).constData()) == 0 || errno == ENOENT;
}

#else

struct FileLock::Handle {
    // A stale lock time of 0 turns off stale-lock detection, so a lock held by another process is
    // never taken over.
    explicit Handle(const QString& path) : file(path) { file.setStaleLockTime(0); }
    QLockFile file;
};

FileLock::Attempt FileLock::tryLock(const QString& path, bool create) {
    Attempt attempt;
    if (!create && !QFile::exists(path)) {
        attempt.error = QStringLiteral("No such file");
        return attempt;
    }
    auto handle = std::make_unique<Handle>(path);
    if (!handle->file.tryLock(0)) {
        if (handle->file.error() == QLockFile::LockFailedError)
            attempt.heldElsewhere = true;
        else
            attempt.error = QStringLiteral("Cannot lock the file");
        return attempt;
    }
    attempt.lock.reset(new FileLock(path, std::move(handle)));
    return attempt;
}

bool FileLock::removeFile() {
    // QLockFile's unlock deletes the lock file, so removal always reports success.
    handle_->file.unlock();
    return true;
}

#endif

FileLock::FileLock(QString path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

FileLock::~FileLock() = default;

} // namespace mw::platform
