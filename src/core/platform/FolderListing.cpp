/*
 * Lists a folder's entries and gives each folder an identity, so a walk can recognise a folder it
 * reached by two paths. On Unix it reads the folder with opendir and readdir, stats only entries
 * that may be folders, and takes the identity from device and inode. Elsewhere QDir does the
 * listing and a hash of the canonical path serves as the identity. listFolder and fileIdentity use
 * the same identity rule, so their results compare.
 */
#include "core/platform/FolderListing.h"

#include "core/text/FileNames.h"

#include <QtGlobal>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <QDir>
#include <QFileInfo>
#endif

namespace mw::platform {

#ifdef Q_OS_UNIX

namespace {

// Both numbers are needed because inode numbers repeat across file systems.
FileIdentity identityOf(const struct stat& info) {
    return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

// Closes the DIR on every return from listFolder, including the failure return in the middle of
// the read loop.
class DirHandle {
public:
    explicit DirHandle(DIR* dir) : dir_(dir) {}
    ~DirHandle() {
        if (dir_)
            ::closedir(dir_);
    }
    DirHandle(const DirHandle&) = delete;
    DirHandle& operator=(const DirHandle&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

} // namespace

std::expected<std::vector<FolderEntry>, QString> listFolder(const QString& folder) {
    const QByteArray native = text::fileNameBytes(folder);
    // An empty name opens the current folder.
    DirHandle dir(::opendir(native.isEmpty() ? "." : native.constData()));
    if (!dir.get())
        return std::unexpected(qt_error_string(errno));
    const int fd = ::dirfd(dir.get());
    std::vector<FolderEntry> entries;
    for (;;) {
        // readdir returns null both at the end and on failure; resetting errno before each call is
        // what tells the two apart.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                return std::unexpected(qt_error_string(errno));
            break;
        }
        const char* name = entry->d_name;
        // Skips exactly "." and ".."; names such as ".hidden" or "..x" are kept.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        FolderEntry listed{text::fileNameFromBytes(QByteArrayView(name)), false, {}};
        // Only folders and links need a look at what they name; a plain file is listed as is.
        const unsigned char type = entry->d_type;
        // DT_UNKNOWN comes from file systems that do not fill in the entry type, so those entries
        // are stat'ed too.
        if (type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN) {
            struct stat info {};
            // The stat is relative to the folder's descriptor, so the name needs no joining, and
            // flags 0 follow links: a link to a folder lists as a folder, while a dangling link
            // fails the stat and lists as a plain entry.
            if (::fstatat(fd, name, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
                listed.isFolder = true;
                listed.identity = identityOf(info);
            }
        }
        entries.push_back(std::move(listed));
    }
    return entries;
}

std::optional<FileIdentity> fileIdentity(const QString& path) {
    struct stat info {};
    // stat follows links, so a link and its target share one identity.
    if (::stat(text::fileNameBytes(path).constData(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

#else

// Without POSIX directories: Qt's listing (which leaves out names it cannot decode), with the
// canonical path's hash standing in for the identity.
std::expected<std::vector<FolderEntry>, QString> listFolder(const QString& folder) {
    const QDir dir(folder);
    // A missing or unreadable folder gives this fixed message instead of the system's.
    if (!dir.exists() || !dir.isReadable())
        return std::unexpected(QStringLiteral("The folder cannot be read"));
    std::vector<FolderEntry> entries;
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Unsorted)) {
        FolderEntry listed{info.fileName(), info.isDir(), {}};
        if (listed.isFolder)
            listed.identity = fileIdentity(info.filePath()).value_or(FileIdentity{});
        entries.push_back(std::move(listed));
    }
    return entries;
}

std::optional<FileIdentity> fileIdentity(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    // The device is always 0 here, so identities differ only by the hash.
    return FileIdentity{0, static_cast<quint64>(qHash(canonical))};
}

#endif

} // namespace mw::platform
