#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mw::analysis {

// The files a browser's double-click searches: `*.yml` in `folder` (with its subfolders when
// `recursive`), in listing order, leaving out names matching `*.*~*` (editor backups).
QStringList matchSearchFiles(const QString& folder, bool recursive);

// The first of `files` whose text (read as the editor reads it) contains `phrase`, letter case
// ignored; nothing when the phrase is empty or no file holds it. Unreadable files are passed over.
std::optional<QString> firstFileContaining(const QStringList& files, const QString& phrase);

} // namespace mw::analysis
