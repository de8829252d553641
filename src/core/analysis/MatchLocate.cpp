/*
 * Finds where a browser entry came from: `matchSearchFiles` lists the candidate files and drops
 * editor backups, and `firstFileContaining` scans them in that order for a phrase.
 */
#include "core/analysis/MatchLocate.h"

#include "core/model/FileSets.h"
#include "core/text/TextFile.h"

#include <QFileInfo>

namespace mw::analysis {

namespace {

// A name counts as a backup when a '~' follows its first dot: "base.yml~" is one, while "a~b.yml"
// is not, since its '~' comes before the dot.
bool isBackupName(const QString& name) {
    const qsizetype dot = name.indexOf(u'.');
    return dot >= 0 && name.indexOf(u'~', dot + 1) >= 0;
}

} // namespace

QStringList matchSearchFiles(const QString& folder, bool recursive) {
    QStringList files = recursive ? model::folderTree(folder) : model::activeFolderSet(folder);
    files.removeIf([](const QString& path) { return isBackupName(QFileInfo(path).fileName()); });
    return files;
}

std::optional<QString> firstFileContaining(const QStringList& files, const QString& phrase) {
    // An empty phrase would match every line, so it finds nothing instead.
    if (phrase.isEmpty())
        return std::nullopt;
    for (const QString& path : files) {
        const auto loaded = text::loadTextFile(path);
        if (!loaded)
            continue;
        // Lines are searched one by one: a phrase never spans a line break.
        for (const QString& line : loaded->lines)
            if (line.contains(phrase, Qt::CaseInsensitive))
                return path;
    }
    return std::nullopt;
}

} // namespace mw::analysis
