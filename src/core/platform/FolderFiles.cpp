#include "core/platform/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mw::platform {

namespace {

void sortByName(QStringList& names) {
    // Lower case first, the names themselves for names that differ in letter case only.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(static_cast<std::size_t>(names.size()));
    for (QString& name : names)
        keyed.emplace_back(name.toLower(), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& [key, name] : keyed)
        names.append(std::move(name));
}

} // namespace

QStringList regularFilesNamed(const QString& folder, QStringView suffix) {
    QStringList names;
#ifdef Q_OS_UNIX
    // One directory read, and a stat only where the entry's type is not known from it: a
    // folder of thousands of match files is listed in a few milliseconds.
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return names;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.endsWith(suffix, Qt::CaseInsensitive) || name == u"." || name == u"..")
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            regular = fstatat(fd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (regular)
            names.append(name);
    }
    closedir(dir);
#else
    const QDir dir(folder);
    names = dir.entryList({QStringLiteral("*") + suffix.toString()}, QDir::Files | QDir::Hidden);
#endif
    sortByName(names);
    return names;
}

#ifdef Q_OS_UNIX

struct BlockReader::Handle {
    int fd = -1;
};

BlockReader::BlockReader(const QString& path) : handle_(new Handle) {
    // Not blocking on open: a pipe would otherwise wait for a writer before it can be refused.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    handle_->fd = fd;
}

BlockReader::~BlockReader() {
    if (handle_->fd >= 0)
        ::close(handle_->fd);
    delete handle_;
}

bool BlockReader::isOpen() const {
    return handle_->fd >= 0;
}

qsizetype BlockReader::read(char* into, qsizetype capacity) {
    if (handle_->fd < 0)
        return -1;
    for (;;) {
        const ssize_t got = ::read(handle_->fd, into, static_cast<std::size_t>(capacity));
        if (got >= 0)
            return static_cast<qsizetype>(got);
        if (errno != EINTR)
            return -1;
    }
}

#else

struct BlockReader::Handle {
    QFile file;
};

BlockReader::BlockReader(const QString& path) : handle_(new Handle) {
    handle_->file.setFileName(path);
    if (!QFileInfo(path).isFile() || !handle_->file.open(QIODevice::ReadOnly))
        handle_->file.close();
}

BlockReader::~BlockReader() {
    delete handle_;
}

bool BlockReader::isOpen() const {
    return handle_->file.isOpen();
}

qsizetype BlockReader::read(char* into, qsizetype capacity) {
    return handle_->file.isOpen() ? handle_->file.read(into, capacity) : -1;
}

#endif

} // namespace mw::platform
