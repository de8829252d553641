#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <expected>

namespace mw::espanso {

struct ArchiveEntry {
    QString sourcePath;    // the file on disk
    QString nameInArchive; // its name in the archive, "/" between folders
};

// The path of a file named `fileName` in `folder` that does not exist yet: the name itself, else
// the name with "-2", "-3" ... before its extension.
QString unusedFileName(const QString& folder, const QString& fileName);

// Writes a standard zip archive of `entries` (deflated, names in UTF-8, the files' modification
// times) with the archive comment `comment`, under a fresh name in `folder` made from `fileName`
// as unusedFileName makes it, and returns its path. The archive is built under a temporary name
// and renamed when complete, never over an existing file; on any failure (the folder not
// writable, the disk full, a file size limit, a file that vanished) nothing is left behind and
// the archive writer's message is returned.
std::expected<QString, QString> writeZipArchive(const QString& folder, const QString& fileName,
                                                const QList<ArchiveEntry>& entries,
                                                const QByteArray& comment);

} // namespace mw::espanso
