#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace mw::help {

// Pages of other sites that the program links to.
QString espansoDocsUrl();
// The strftime specifiers of the date library Espanso formats dates with.
QString dateFormatReferenceUrl();

// Where the help pages of a program in `programFolder` may be, in the order they are tried:
// "docs" beside the executable (a portable copy), then "share/matchwright/docs" under the
// executable's folder and each of its three parents (an installed program in PREFIX/bin finds
// PREFIX/share/matchwright/docs; one run from the build tree finds the copy the build makes).
QStringList docsFolderCandidates(const QString& programFolder);

// The first candidate holding the help index, or empty when none does.
QString findDocsFolder(const QString& programFolder);

// The local address of a help page given by its web path ("/usage/yaml/",
// "/support/troubleshoot/#yaml-parser-errors"): the page's index.html under `docsFolder`, with
// the fragment kept. Empty when `docsFolder` is empty or the page is not there.
QString pageUrl(const QString& docsFolder, const QString& webPath);

// Whether a help or update link may be opened: http, https and mailto addresses, and local
// files inside one of `localFolders` (after resolving "..", links and letter case as stored).
bool isAllowedLink(const QUrl& url, const QStringList& localFolders);

// One row of the keyboard shortcut list.
struct ShortcutRow {
    QString group;   // the menu the command is in ("File"), or "Other"
    QString command; // its caption without accelerator marks
    QString keys;    // the key sequences, as shown in menus
};

// The "Keyboard shortcuts" help page for `rows` (kept in their order, grouped where the group
// changes). `indexUrl` is the address of the help index the page links back to; empty: no link.
QString shortcutsPage(const QList<ShortcutRow>& rows, const QString& indexUrl);

} // namespace mw::help
