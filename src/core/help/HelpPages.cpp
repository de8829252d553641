/*
 * Finds the program's local help pages, turns help web paths into file addresses inside that
 * folder, decides which links may be opened, and renders the keyboard shortcut page as HTML.
 * findDocsFolder returns the first docsFolderCandidates entry that holds index.html, and pageUrl
 * resolves pages under a folder found that way. The functions share no state; the only constants
 * are the index file name and the number of parent folders searched.
 */
#include "core/help/HelpPages.h"

#include <QDir>
#include <QFileInfo>

namespace mw::help {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kParentsSearched = 3;
const QString kIndex = u"index.html"_s;
} // namespace

QString espansoDocsUrl() {
    return u"https://espanso.org/docs/"_s;
}

QString dateFormatReferenceUrl() {
    return u"https://docs.rs/chrono/latest/chrono/format/strftime/index.html"_s;
}

QStringList docsFolderCandidates(const QString& programFolder) {
    QStringList folders{QDir(programFolder).filePath(u"docs"_s)};
    QDir dir(programFolder);
    // For /opt/mw/bin the candidates are /opt/mw/bin/docs, then share/matchwright/docs under
    // /opt/mw/bin, /opt/mw, /opt and /. The loop stops early when cdUp fails, for instance at the
    // file-system root.
    for (int level = 0; level <= kParentsSearched; ++level) {
        folders.append(QDir::cleanPath(dir.filePath(u"share/matchwright/docs"_s)));
        if (!dir.cdUp())
            break;
    }
    return folders;
}

QString findDocsFolder(const QString& programFolder) {
    for (const QString& folder : docsFolderCandidates(programFolder))
        if (QFileInfo(QDir(folder).filePath(kIndex)).isFile())
            return folder;
    return QString();
}

QString pageUrl(const QString& docsFolder, const QString& webPath) {
    if (docsFolder.isEmpty())
        return QString();
    // Only the first '#' splits: "/a/#x" gives the path "/a/" and the fragment "#x", and the
    // fragment keeps its '#'.
    const qsizetype hash = webPath.indexOf(u'#');
    const QString path = hash < 0 ? webPath : webPath.left(hash);
    const QString fragment = hash < 0 ? QString() : webPath.mid(hash);
    // Only the page's own folder names: a web path cannot climb out of the help folder.
    QStringList parts;
    // Empty parts are skipped, so leading, trailing and doubled slashes do no harm. "/usage/yaml/"
    // becomes usage/yaml/index.html.
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".."_s || part == u"."_s)
            return QString();
        parts.append(part);
    }
    parts.append(kIndex);
    const QString file = QDir(docsFolder).filePath(parts.join(u'/'));
    // A page that is not in the local copy gives an empty result, the same as having no docs
    // folder.
    if (!QFileInfo(file).isFile())
        return QString();
    return QUrl::fromLocalFile(file).toString() + fragment;
}

bool isAllowedLink(const QUrl& url, const QStringList& localFolders) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A web address is allowed only when it names a host, so a form such as "http:foo" is refused.
    if (scheme == u"http"_s || scheme == u"https"_s)
        return !url.host().isEmpty();
    if (scheme == u"mailto"_s)
        return true;
    if (!url.isLocalFile())
        return false;
    // canonicalFilePath resolves links and ".." and is empty for a file that does not exist, so a
    // missing file is never allowed.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const QString& folder : localFolders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The added '/' keeps a root "/h/docs" from matching "/h/docs-old/x". It also means the
        // folder itself is not matched, only files inside it.
        if (!root.isEmpty() && file.startsWith(root + u'/'))
            return true;
    }
    return false;
}

QString shortcutsPage(const QList<ShortcutRow>& rows, const QString& indexUrl) {
    QString html = u"<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\">"
                   "<title>Matchwright: Keyboard shortcuts</title>\n"
                   "<style>body{font-family:sans-serif;max-width:48em;margin:2em auto;}"
                   "table{border-collapse:collapse;width:100%;}"
                   "th,td{text-align:left;padding:.2em .6em;border-bottom:1px solid #ccc;}"
                   "kbd{font-family:monospace;}</style></head>\n<body>\n"
                   "<h1>Keyboard shortcuts</h1>\n"
                   "<p>The shortcuts of this version of Matchwright, as its menus and "
                   "toolbars have them.</p>\n"_s;
    QString group;
    bool open = false;
    // Grouping follows adjacency only. Rows File, Edit, File give three headings, and the second
    // File group gets a table of its own.
    for (const ShortcutRow& row : rows) {
        if (!open || row.group != group) {
            if (open)
                html += u"</table>\n"_s;
            group = row.group;
            html += u"<h2>"_s + group.toHtmlEscaped() +
                    u"</h2>\n<table>\n<tr><th>Keys</th><th>Command</th></tr>\n"_s;
            open = true;
        }
        html += u"<tr><td><kbd>"_s + row.keys.toHtmlEscaped() + u"</kbd></td><td>"_s +
                row.command.toHtmlEscaped() + u"</td></tr>\n"_s;
    }
    if (open)
        html += u"</table>\n"_s;
    else
        html += u"<p>No command has a keyboard shortcut.</p>\n"_s;
    if (!indexUrl.isEmpty())
        html += u"<p><a href=\""_s + indexUrl.toHtmlEscaped() + u"\">Matchwright help</a></p>\n"_s;
    html += u"</body>\n</html>\n"_s;
    return html;
}

} // namespace mw::help
