/*
 * Builds a zip backup of the active folder's match files. The archive name comes from one
 * timestamp and the comment from another, and the entries are the folder's file set filtered down
 * to regular files; all three go to writeZipArchive. writeBackup checks first that the folder
 * exists, so a missing folder gets its own message.
 */
#include "core/espanso/Backup.h"

#include "core/model/FileSets.h"
#include "core/workspace/MatchFileList.h"

#include <QDir>
#include <QFileInfo>

namespace mw::espanso {

using namespace Qt::Literals::StringLiterals;

QString backupFileName(const QDateTime& when) {
    // yy and MM give a two-digit year and month, and HH gives the hour on the 24-hour clock, so
    // names sort by time within a century.
    return u"espanso_backup_"_s + when.toString(u"yyMMdd_HHmm"_s) + u".zip"_s;
}

QString backupComment(const QString& activeFolder, const QDateTime& when) {
    return u"YML file backup from "_s + QDir::toNativeSeparators(activeFolder) +
           u" - created with Matchwright on "_s + workspace::dateAtTimeText(when);
}

QList<ArchiveEntry> backupEntries(const QString& activeFolder, bool recursive) {
    const QStringList files =
        recursive ? model::folderTree(activeFolder) : model::activeFolderSet(activeFolder);
    const QDir base(activeFolder);
    QList<ArchiveEntry> entries;
    for (const QString& file : files) {
        // Devices, pipes and sockets named *.yml are no match files, and reading one could block.
        if (!QFileInfo(file).isFile())
            continue;
        // Names inside the archive use forward slashes and are relative to the active folder, so a
        // file in a subfolder keeps its subfolder path.
        entries.append({file, base.relativeFilePath(QDir::fromNativeSeparators(file))});
    }
    return entries;
}

std::expected<QString, QString> writeBackup(const BackupRequest& request) {
    if (!QFileInfo(request.activeFolder).isDir())
        return std::unexpected(u"Active folder not found: "_s +
                               QDir::toNativeSeparators(request.activeFolder));
    return writeZipArchive(request.destinationFolder, backupFileName(request.namedAt),
                           backupEntries(request.activeFolder, request.recursive),
                           backupComment(request.activeFolder, request.commentedAt).toUtf8());
}

} // namespace mw::espanso
