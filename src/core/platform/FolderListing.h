#pragma once

#include <QString>
#include <expected>
#include <optional>
#include <vector>

namespace mw::platform {

// What a path names on its file system: the same folder reached by two paths (through a link or
// a bind mount) has one identity, so a walk can tell where it has been without resolving paths.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FolderEntry {
    QString name;          // as text::fileNameFromBytes gives it: opens again whatever its bytes
    bool isFolder = false; // what the entry names, links followed (a dangling link is not one)
    FileIdentity identity; // of that folder, when isFolder
};

// The entries of `folder`, without "." and "..", in the order the system lists them. Names that
// are not UTF-8 are listed too. Fails with the system's message when the folder cannot be
// opened or read (no permission, not a folder, gone).
std::expected<std::vector<FolderEntry>, QString> listFolder(const QString& folder);

// The identity of what `path` names (links followed); nullopt when it cannot be read.
std::optional<FileIdentity> fileIdentity(const QString& path);

} // namespace mw::platform

template <> struct std::hash<mw::platform::FileIdentity> {
    std::size_t operator()(const mw::platform::FileIdentity& id) const noexcept {
        return std::hash<quint64>()(id.inode) ^ (std::hash<quint64>()(id.device) << 1);
    }
};
