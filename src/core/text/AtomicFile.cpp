#include "core/text/AtomicFile.h"

#include "core/text/FileNames.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace mw::text {

namespace {

// The path whose directory entry gets replaced: a symlink is followed (also a chain of them, and
// a dangling one, whose target is created) so that the link itself survives the rename.
QString resolveWriteTarget(const QString& path) {
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return info.symLinkTarget();
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(displayFileName(path));
}

#ifdef Q_OS_UNIX

QString failure(const char* what, const QString& path, int code) {
    return QStringLiteral("%1 %2: %3")
        .arg(QString::fromLatin1(what), shown(path), qt_error_string(code));
}

// Closes the descriptor and removes the file unless released.
class ScratchFile {
public:
    ScratchFile() = default;
    ScratchFile(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    ScratchFile(ScratchFile&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}
    ScratchFile& operator=(ScratchFile&&) = delete;
    ~ScratchFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.isEmpty())
            ::unlink(fileNameBytes(path_).constData());
    }
    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    // Closes the descriptor; returns 0 or the system's error.
    int close() {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 || errno == EINTR ? 0 : errno;
    }
    // The file stays where it is (renamed into place, or kept as the only copy of old text).
    void keep() { path_.clear(); }

private:
    int fd_ = -1;
    QString path_;
};

// A new file beside `target`, named after it with a random suffix (never "*.yml", so no folder
// reader takes it for a match file), created with `mode` less the process's umask.
std::expected<ScratchFile, int> createBeside(const QString& target, mode_t mode) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        QString path = target + u'.';
        for (int i = 0; i < 6; ++i)
            path += QChar::fromLatin1(kLetters[QRandomGenerator::global()->bounded(62)]);
        const int fd = ::open(fileNameBytes(path).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0)
            return ScratchFile(fd, path);
        error = errno;
    }
    return std::unexpected(error);
}

// Writes all of `size` bytes; 0 or the system's error.
int writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= written;
    }
    return 0;
}

// Writes the pieces one after the other; 0 or the system's error.
int writeAll(int fd, std::span<const QByteArrayView> pieces) {
    for (const QByteArrayView piece : pieces)
        if (const int error = writeAll(fd, piece.data(), piece.size()))
            return error;
    return 0;
}

qint64 totalSize(std::span<const QByteArrayView> pieces) {
    qint64 total = 0;
    for (const QByteArrayView piece : pieces)
        total += piece.size();
    return total;
}

// Copies everything from `from` (from its start) over `to` (from its start) and cuts `to` there.
int copyContent(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0)
        return errno;
    char buffer[64 * 1024];
    off_t total = 0;
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (const int error = writeAll(to, buffer, got))
            return error;
        total += got;
    }
    if (::ftruncate(to, total) != 0 || ::fsync(to) != 0)
        return errno;
    return 0;
}

// Gives `fd` the owner and group of `old` as far as the process may (root: both; a member of
// the old group: the group); a refusal leaves the saver's, silently.
void keepOwner(int fd, const struct stat& old) {
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

void syncFolderOf(const QString& path) {
    const int fd = ::open(fileNameBytes(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

std::expected<void, QString> replaceByRename(const QString& target, const struct stat* old,
                                             std::span<const QByteArrayView> pieces) {
    auto temp = createBeside(target, 0666);
    if (!temp)
        return std::unexpected(failure("Cannot create a temporary file in",
                                       QFileInfo(target).absolutePath(), temp.error()));
    // Owner and permissions go on before the text does, so it is never more open than before.
    if (old) {
        keepOwner(temp->fd(), *old);
        if (::fchmod(temp->fd(), old->st_mode & 07777) != 0)
            return std::unexpected(failure("Cannot write", target, errno));
    }
    if (const int error = writeAll(temp->fd(), pieces))
        return std::unexpected(failure("Cannot write", target, error));
    if (::fsync(temp->fd()) != 0)
        return std::unexpected(failure("Cannot write", target, errno));
    if (const int error = temp->close())
        return std::unexpected(failure("Cannot write", target, error));
    if (::rename(fileNameBytes(temp->path()).constData(), fileNameBytes(target).constData()) != 0)
        return std::unexpected(failure("Cannot replace", target, errno));
    temp->keep();
    syncFolderOf(target);
    return {};
}

// Puts the safety copy's text back into the file, through `file` while it is open.
bool restoreFrom(int copy, ScratchFile& file, const QString& target) {
    if (file.fd() >= 0)
        return copyContent(copy, file.fd()) == 0;
    const int fd = ::open(fileNameBytes(target).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    ScratchFile reopened(fd, QString());
    return copyContent(copy, fd) == 0 && reopened.close() == 0;
}

std::expected<void, QString> writeInPlace(const QString& target,
                                          std::span<const QByteArrayView> pieces) {
    const int fd = ::open(fileNameBytes(target).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::unexpected(failure("Cannot write", target, errno));
    ScratchFile file(fd, QString()); // closes; never removed
    auto safety = createBeside(target, 0600);
    if (!safety)
        return std::unexpected(failure("Cannot create a safety copy in",
                                       QFileInfo(target).absolutePath(), safety.error()));
    if (const int error = copyContent(fd, safety->fd()))
        return std::unexpected(failure("Cannot make a safety copy of", target, error));

    int error = ::lseek(fd, 0, SEEK_SET) < 0 ? errno : writeAll(fd, pieces);
    if (error == 0 && (::ftruncate(fd, totalSize(pieces)) != 0 || ::fsync(fd) != 0))
        error = errno;
    if (error == 0)
        error = file.close();
    if (error == 0)
        return {};
    const QString message = failure("Cannot write", target, error);
    if (restoreFrom(safety->fd(), file, target))
        return std::unexpected(message);
    // The old text could not be put back: its copy stays for the user.
    safety->keep();
    return std::unexpected(message + QStringLiteral("; its old content is kept in ") +
                           shown(safety->path()));
}

#endif

} // namespace

std::expected<void, QString> writeFileAtomic(const QString& path, const QByteArray& bytes) {
    const QByteArrayView whole(bytes);
    return writeFileAtomic(path, std::span(&whole, 1));
}

#ifdef Q_OS_UNIX

std::expected<void, QString> writeFileAtomic(const QString& path,
                                             std::span<const QByteArrayView> pieces) {
    const QString target = resolveWriteTarget(path);
    struct stat old {};
    if (::stat(fileNameBytes(target).constData(), &old) != 0) {
        if (errno != ENOENT)
            return std::unexpected(failure("Cannot write", target, errno));
        return replaceByRename(target, nullptr, pieces);
    }
    if (S_ISDIR(old.st_mode))
        return std::unexpected(failure("Cannot write", target, EISDIR));
    if (!S_ISREG(old.st_mode))
        return std::unexpected(
            QStringLiteral("Cannot write %1: Not a regular file").arg(shown(target)));
    if (old.st_nlink > 1)
        return writeInPlace(target, pieces);
    return replaceByRename(target, &old, pieces);
}

#else

std::expected<void, QString> writeFileAtomic(const QString& path,
                                             std::span<const QByteArrayView> pieces) {
    const QString target = resolveWriteTarget(path);
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(shown(target) + QStringLiteral(": ") + file.errorString());
    for (const QByteArrayView piece : pieces) {
        if (file.write(piece.data(), piece.size()) != piece.size()) {
            const QString message = file.errorString();
            file.cancelWriting();
            return std::unexpected(shown(target) + QStringLiteral(": ") + message);
        }
    }
    if (!file.commit())
        return std::unexpected(shown(target) + QStringLiteral(": ") + file.errorString());
    return {};
}

#endif

} // namespace mw::text
