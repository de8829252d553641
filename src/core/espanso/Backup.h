#pragma once

#include "core/espanso/ZipArchive.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <expected>

// "Backup active folder": the match files of the active folder in a time-stamped zip archive.
namespace mw::espanso {

// "espanso_backup_" + the local time as "yyMMdd_hhmm" + ".zip".
QString backupFileName(const QDateTime& when);
// "YML file backup from " + the active folder + " - created with Matchwright on " + the date and
// time as file lists show them.
QString backupComment(const QString& activeFolder, const QDateTime& when);
// The regular `*.yml` files of the active folder (and its subfolders when `recursive`), each
// named in the archive by its path relative to the active folder.
QList<ArchiveEntry> backupEntries(const QString& activeFolder, bool recursive);

struct BackupRequest {
    QString activeFolder;
    QString destinationFolder;
    bool recursive = false;
    QDateTime namedAt;     // the time in the archive's name
    QDateTime commentedAt; // the time in its comment
};

// Writes the backup archive; its path, or the archive writer's message. A second backup within
// the same minute gets a distinct name ("..._0153-2.zip") and never replaces the first.
std::expected<QString, QString> writeBackup(const BackupRequest& request);

} // namespace mw::espanso
