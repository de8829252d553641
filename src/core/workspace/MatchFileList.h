#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace mw::workspace {

// The hint rows an empty file list shows.
QStringList noFilesHintRows();

// Names of the regular `*.yml` files directly in `folder`, sorted with the user locale's string
// comparison.
QStringList listMatchFileNames(const QString& folder);

// The name that enables or disables a file for Espanso: the "_" prefix removed or added.
QString toggledPrefixName(const QString& name);

// The caption of the toggle item for a row.
QString toggleCaption(const QString& name);

// What a rename answer leads to.
struct RenamePlan {
    enum class Outcome { Cancelled, Duplicate, Move };
    Outcome outcome = Outcome::Cancelled;
    QString newName;
    QString newPath;
};

// The new name is the trimmed answer plus the old extension; an empty answer cancels, and an
// existing file of that name other than the file itself is a duplicate.
RenamePlan planRename(const QString& folder, const QString& oldName, const QString& answer);

// The old name without its extension: what the rename box offers.
QString baseNameOf(const QString& name);

// Full paths of the `*.yml` files in `folder` and all its subfolders, in the walk's order.
QStringList matchFilesInTree(const QString& folder);

// A moment as file lists and backup comments show it: the date with the day and month names of
// the user's locale ("ddd d MMM yyyy"), " at ", and the time "hh:mm".
QString dateAtTimeText(const QDateTime& when);

// The clipboard text of "Copy file list": `rows` are the list's captions (without subfolders)
// or the full paths of the tree (with them).
QString fileListText(const QString& activeFolder, const QStringList& rows, bool withSubfolders,
                     const QDateTime& now);

} // namespace mw::workspace
