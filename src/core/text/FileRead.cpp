/*
 * Reads files and streams into memory under one process-wide size limit. On POSIX systems,
 * openRegularFile checks the path with stat, opens it without blocking, checks the descriptor with
 * fstat and hands it back with blocking restored. readFileBytes then refuses a file whose reported
 * size is over the limit, and readDescriptor reads the rest, failing if the file grows past the
 * limit. Descriptor closes any descriptor it still holds, so every early return releases it. On
 * other systems, QFileInfo and QFile apply the checks before the open.
 */
#include "core/text/FileRead.h"

#include "core/text/FileNames.h"

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFile>
#include <QFileInfo>
#endif

namespace mw::text {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
constexpr qint64 kChunk = 64 * 1024;

// Read and written with relaxed order, since it is a single value that orders no other data.
std::atomic<qint64> maxBytes{qint64{kDefaultMaxFileMB} * kMegabyte};

// For 256 MB plus one byte, (268435457 + 1048575) / 1048576 gives 257.
QString megabytes(qint64 bytes) {
    // Rounded up, so a file just over the limit never reads as equal to it.
    return QString::number((bytes + kMegabyte - 1) / kMegabyte);
}

#ifdef Q_OS_UNIX

QString systemMessage(int code) {
    return qt_error_string(code);
}

QString notRegularMessage(mode_t mode) {
    if (S_ISDIR(mode))
        return qt_error_string(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("Not a regular file: a FIFO (named pipe)");
    if (S_ISCHR(mode))
        return QStringLiteral("Not a regular file: a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("Not a regular file: a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("Not a regular file: a socket");
    return QStringLiteral("Not a regular file");
}

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor to the caller, which must then close it; this object closes nothing
    // afterwards.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Opens a regular file for reading. The path is checked first, so nothing else is ever opened
// (opening some devices rewinds a tape or claims a terminal); the open itself does not wait for
// a writer (a FIFO swapped in after the check), and the descriptor is checked again.
std::expected<int, QString> openRegularFile(const QString& path, qint64* size) {
    const QByteArray native = fileNameBytes(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return std::unexpected(systemMessage(errno));
    if (!S_ISREG(info.st_mode))
        return std::unexpected(notRegularMessage(info.st_mode));
    int fd = -1;
    do {
        // O_NONBLOCK keeps the open from waiting for a writer when a FIFO replaced the file after
        // the stat. O_NOCTTY keeps a terminal from becoming the controlling one. The open is
        // retried when a signal interrupts it.
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return std::unexpected(systemMessage(errno));
    Descriptor guard(fd);
    // Checks again on the descriptor itself, so a file swapped in after the stat is refused here
    // before anything is read.
    if (::fstat(fd, &info) != 0)
        return std::unexpected(systemMessage(errno));
    if (!S_ISREG(info.st_mode))
        return std::unexpected(notRegularMessage(info.st_mode));
    const int flags = ::fcntl(fd, F_GETFL);
    // Blocking is restored so that later reads on the descriptor behave normally.
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1)
        return std::unexpected(systemMessage(errno));
    if (size)
        *size = static_cast<qint64>(info.st_size);
    return guard.release();
}

// Reads from `fd` until the end or until more than `limit` bytes came (then fails); `expected`
// sizes the buffer up front.
std::expected<QByteArray, QString> readDescriptor(int fd, qint64 expected, qint64 limit) {
    // One byte beyond the smaller of the reported size and the limit. A file of the reported size
    // therefore ends on a read of 0 without a resize, and a file over the limit shows up as limit
    // + 1 bytes.
    QByteArray bytes(static_cast<qsizetype>(std::min(expected, limit)) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > limit)
                return std::unexpected(fileTooLargeMessage(-1, limit));
            // Grows by the amount read so far, at least 64 KiB, capped at limit + 1; a file that
            // reported size 0 goes from 1 byte to 65537.
            bytes.resize(
                static_cast<qsizetype>(std::min(total + std::max(total, kChunk), limit + 1)));
        }
        const ssize_t got =
            ::read(fd, bytes.data() + total, static_cast<std::size_t>(bytes.size() - total));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(systemMessage(errno));
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > limit)
        return std::unexpected(fileTooLargeMessage(-1, limit));
    bytes.truncate(static_cast<qsizetype>(total));
    return bytes;
}

#endif

} // namespace

qint64 maxFileBytes() {
    return maxBytes.load(std::memory_order_relaxed);
}

void setMaxFileMB(int megabytes) {
    // Computed in qint64, so even the largest int times 1,048,576 does not overflow.
    const int value = megabytes > 0 ? megabytes : kDefaultMaxFileMB;
    maxBytes.store(qint64{value} * kMegabyte, std::memory_order_relaxed);
}

QString fileTooLargeMessage(qint64 size, qint64 limit) {
    if (size < 0)
        return QStringLiteral("File too large: more than %1 MB, the largest file read")
            .arg(megabytes(limit));
    return QStringLiteral("File too large: %1 MB, more than %2 MB, the largest file read")
        .arg(megabytes(size), megabytes(limit));
}

std::expected<QByteArray, QString> readFileBytes(const QString& path) {
    return readFileBytes(path, maxFileBytes());
}

#ifdef Q_OS_UNIX

std::expected<QByteArray, QString> readFileBytes(const QString& path, qint64 limit) {
    qint64 size = 0;
    const auto fd = openRegularFile(path, &size);
    if (!fd)
        return std::unexpected(fd.error());
    Descriptor guard(*fd);
    // A size known before reading gives a message with both sizes; growth during the read is
    // caught by readDescriptor.
    if (size > limit)
        return std::unexpected(fileTooLargeMessage(size, limit));
    return readDescriptor(*fd, size, limit);
}

std::expected<QByteArray, QString> readFileHead(const QString& path, qint64 count) {
    const auto fd = openRegularFile(path, nullptr);
    if (!fd)
        return std::unexpected(fd.error());
    Descriptor guard(*fd);
    // Sized for count bytes up front and truncated to what was read, which is fewer only when the
    // file ends first.
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    qint64 total = 0;
    while (total < count) {
        const ssize_t got =
            ::read(*fd, bytes.data() + total, static_cast<std::size_t>(count - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::unexpected(systemMessage(errno));
        if (got == 0)
            break;
        total += got;
    }
    bytes.truncate(static_cast<qsizetype>(total));
    return bytes;
}

#else

// Systems without POSIX descriptors: the same rules through Qt, checked before the open.
std::expected<QByteArray, QString> readFileBytes(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    // A path that does not exist passes this check and gets its error from the open.
    if (info.exists() && !info.isFile())
        return std::unexpected(QStringLiteral("Not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(file.errorString());
    if (file.size() > limit)
        return std::unexpected(fileTooLargeMessage(file.size(), limit));
    // Asks for one byte more than the limit, so a file that grew after the size check shows as
    // over it.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(file.errorString());
    if (bytes.size() > limit)
        return std::unexpected(fileTooLargeMessage(-1, limit));
    return bytes;
}

std::expected<QByteArray, QString> readFileHead(const QString& path, qint64 count) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return std::unexpected(QStringLiteral("Not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(file.errorString());
    return file.read(count);
}

#endif

std::expected<QByteArray, QString> readStreamBytes(std::FILE* stream, qint64 limit) {
    QByteArray bytes;
    char buffer[kChunk];
    std::size_t got = 0;
    // Checked before appending, so the buffer never holds more than limit bytes. A zero from fread
    // ends the loop on end of file or on error, and ferror below tells them apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        if (bytes.size() + static_cast<qint64>(got) > limit)
            return std::unexpected(fileTooLargeMessage(-1, limit));
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    if (std::ferror(stream))
        return std::unexpected(qt_error_string(errno));
    return bytes;
}

} // namespace mw::text
