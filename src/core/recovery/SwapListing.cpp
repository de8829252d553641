/*
 * Turns swap entries into what the user sees: a four-column row for the recovery list, a
 * tab-separated line for the command-line listing, and the readable copies that match a given file
 * or untitled name. The row and the line both branch first on whether the entry's record could be
 * read. Unreadable entries are described by their swap file and the stored read error, readable
 * ones by their record. diskChangeText gives both the shared wording for a file changed or deleted
 * on disk, and an empty string otherwise, which each caller replaces or leaves out.
 */
#include "core/recovery/SwapListing.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace mw::recovery {

// Untitled and Unchanged both give empty text, so callers test isEmpty() to decide whether there
// is a note at all.
QString diskChangeText(DiskChange change) {
    switch (change) {
    case DiskChange::Changed:
        return u"changed on disk since"_s;
    case DiskChange::Deleted:
        return u"deleted on disk since"_s;
    case DiskChange::Untitled:
    case DiskChange::Unchanged:
        break;
    }
    return QString();
}

namespace {

QString timeText(const SwapEntry& entry) {
    return entry.time().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace

// An unreadable entry has no owner to show, so the swap file's own name and folder stand in, with
// the read error in the state column. An untitled record gets no folder.
SwapRow swapRow(const SwapEntry& entry) {
    if (!entry.readable()) {
        const QFileInfo swap(entry.swapPath);
        return {swap.fileName(), QDir::toNativeSeparators(swap.absolutePath()), timeText(entry),
                u"unreadable (%1), kept"_s.arg(entry.record.error())};
    }
    const SwapRecord& record = *entry.record;
    if (record.isUntitled())
        return {record.untitledName, QString(), timeText(entry), u"never saved"_s};
    const QString change = diskChangeText(record.diskChange());
    return {record.displayName(),
            QDir::toNativeSeparators(QFileInfo(record.fileName).absolutePath()), timeText(entry),
            change.isEmpty() ? u"unchanged"_s : change};
}

// The size column is the swap file's size for an unreadable entry but the text's byte count for a
// readable one. Notes are joined into one fifth column: a file changed on disk and also in use
// gives a single column with both notes separated by "; ", and a line with no notes has only four
// columns.
QString swapListLine(const SwapEntry& entry) {
    const QString time = timeText(entry);
    const QString swapFile = QDir::toNativeSeparators(entry.swapPath);
    if (!entry.readable())
        return u"%1\t%2\t%3\t%4\tunreadable: %5"_s.arg(QFileInfo(entry.swapPath).fileName(), time,
                                                       QString::number(entry.fileSize), swapFile,
                                                       entry.record.error());
    const SwapRecord& record = *entry.record;
    QStringList columns = {record.isUntitled() ? record.untitledName
                                               : QDir::toNativeSeparators(record.fileName),
                           time, QString::number(record.text.size()), swapFile};
    QStringList notes;
    if (const QString change = diskChangeText(record.diskChange()); !change.isEmpty())
        notes.append(change);
    if (entry.inUse)
        notes.append(u"in use by a running Matchwright"_s);
    if (!notes.isEmpty())
        columns.append(notes.join(u"; "_s));
    return columns.join(u'\t');
}

std::vector<const SwapEntry*> copiesOf(const std::vector<SwapEntry>& entries, const QString& name) {
    // The name is made absolute against the current folder and cleaned, so "docs/../a.txt" and
    // "a.txt" both match a record for the file a.txt in the current folder.
    const QString asFile = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    std::vector<const SwapEntry*> found;
    for (const SwapEntry& entry : entries) {
        if (!entry.readable())
            continue;
        const SwapRecord& record = *entry.record;
        // Untitled names are compared as given, file names after cleaning both sides; letter case
        // is ignored in both.
        const bool matches =
            record.isUntitled()
                ? record.untitledName.compare(name, Qt::CaseInsensitive) == 0
                : QDir::cleanPath(record.fileName).compare(asFile, Qt::CaseInsensitive) == 0;
        if (matches)
            found.push_back(&entry);
    }
    // Newest copy first; stable_sort keeps copies with equal times in the order of `entries`.
    std::stable_sort(found.begin(), found.end(),
                     [](const SwapEntry* a, const SwapEntry* b) { return a->time() > b->time(); });
    return found;
}

} // namespace mw::recovery
