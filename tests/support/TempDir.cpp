/*
 * Makes a scratch folder for one test and fixture entries inside it: files, folders, FIFOs, bound
 * socket files, symbolic links and files with raw byte names. Each helper joins the relative name
 * onto the folder with filePath(), creates missing parent folders, and throws std::runtime_error
 * on failure, so a broken fixture stops the test during setup. The destructor removes the tree
 * itself and first restores owner permissions, so folders that a test locked can still be emptied.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace mw::test {

TempDir::TempDir() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // Automatic removal stays off because the destructor does its own removal, which copes with
    // folders whose permissions a test removed.
    dir_.setAutoRemove(false);
}

namespace {
// With FTW_DEPTH a folder is reported as FTW_DP after its contents, so rmdir then finds it empty.
// Every other entry is unlinked, and FTW_PHYS makes links count as entries, never as their
// targets. Errors are ignored and 0 keeps the walk going.
int removeEntry(const char* path, const struct stat*, int kind, struct FTW*) {
    if (kind == FTW_DP)
        return ::rmdir(path), 0;
    return ::unlink(path), 0;
}
int openUp(const char* path, const struct stat*, int kind, struct FTW*) {
    // FTW_DNR marks a folder the walk could not read; 0700 gives the owner read, write and search
    // rights again.
    if (kind == FTW_D || kind == FTW_DNR)
        ::chmod(path, 0700);
    return 0;
}
} // namespace

TempDir::~TempDir() {
    const QByteArray root = QFile::encodeName(dir_.path());
    ::chmod(root.constData(), 0700);
    // With a/b/c each at mode 000, pass one opens a, pass two opens b and pass three opens c,
    // because the walk cannot descend into a folder in the same pass that reports it unreadable.
    for (int pass = 0; pass < 3;
         ++pass) // a locked folder inside a locked folder opens on the next pass
        ::nftw(root.constData(), openUp, 16, FTW_PHYS);
    ::nftw(root.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QString TempDir::filePath(const QString& relative) const {
    return dir_.filePath(relative);
}

QString TempDir::write(const QString& relative, const QByteArray& bytes) const {
    const QString full = filePath(relative);
    // Creating the parent lets nested names such as "bin/espanso" be written in one call.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // A short write counts as a failure just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture file");
    return full;
}

QString TempDir::mkdir(const QString& relative) const {
    const QString full = filePath(relative);
    QDir().mkpath(full);
    return full;
}

namespace {
QByteArray nativeOf(const QString& path) {
    return QFile::encodeName(path);
}
void makeParent(const QString& full) {
    QDir().mkpath(QFileInfo(full).absolutePath());
}
} // namespace

QString TempDir::fifo(const QString& relative) const {
    const QString full = filePath(relative);
    makeParent(full);
    // The file mode 0600 is further reduced by the process umask.
    if (::mkfifo(nativeOf(full).constData(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO");
    return full;
}

QString TempDir::socket(const QString& relative) const {
    const QString full = filePath(relative);
    makeParent(full);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = nativeOf(full);
    // The bound is >= so that the zero terminator, already present from value initialization,
    // still fits in sun_path.
    if (static_cast<std::size_t>(native.size()) >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long");
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor leaves the file in place with nothing listening, which makes a socket
    // file without a server.
    if (fd >= 0)
        ::close(fd); // the socket's file stays
    if (!bound)
        throw std::runtime_error("cannot make a socket");
    return full;
}

QString TempDir::symlink(const QString& relative, const QString& target) const {
    const QString full = filePath(relative);
    makeParent(full);
    // The target is stored exactly as given and need not exist.
    if (::symlink(nativeOf(target).constData(), nativeOf(full).constData()) != 0)
        throw std::runtime_error("cannot make a link");
    return full;
}

QByteArray TempDir::writeRawName(const QByteArray& name, const QByteArray& bytes) const {
    // The name is joined as raw bytes without QFile::encodeName, so a name that is invalid in the
    // local encoding reaches the file system unchanged; O_TRUNC overwrites an existing file.
    const QByteArray full = nativeOf(path()) + '/' + name;
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written =
        fd >= 0 && ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) ==
                       static_cast<ssize_t>(bytes.size());
    if (fd >= 0)
        ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write a file with a raw name");
    return full;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // An unopenable file yields an empty array, the same result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace mw::test
