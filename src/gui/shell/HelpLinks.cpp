/*
 * Finds the installed help pages relative to the executable's folder and turns help paths into
 * local addresses. A missing page or a refused link is reported through Prompts rather than
 * dropped silently.
 */
#include "gui/shell/HelpLinks.h"

#include "core/help/HelpPages.h"
#include "gui/shell/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

QString docsFolder() {
    return help::findDocsFolder(QCoreApplication::applicationDirPath());
}

QString helpPageUrl(const QString& webPath) {
    return help::pageUrl(docsFolder(), webPath);
}

void openHelpPage(Prompts& prompts, const QString& webPath) {
    const QString url = helpPageUrl(webPath);
    // An empty address means the page is not installed. The message then lists every folder that
    // was searched, one per line, with native separators.
    if (url.isEmpty()) {
        prompts.error(
            u"Help"_s,
            u"The help page %1 is not installed.\r\nMatchwright looks for its help "
            "pages in:\r\n%2"_s.arg(
                webPath, QDir::toNativeSeparators(
                             help::docsFolderCandidates(QCoreApplication::applicationDirPath())
                                 .join(u"\r\n"_s))));
        return;
    }
    prompts.openUrl(url);
}

bool openLink(Prompts& prompts, const QString& url, const QStringList& extraFolders) {
    QStringList folders = extraFolders;
    // The help folder comes first, then the caller's folders; when no help is installed, only
    // extraFolders count.
    if (const QString docs = docsFolder(); !docs.isEmpty())
        folders.prepend(docs);
    if (!help::isAllowedLink(QUrl(url), folders)) {
        prompts.error(u"Link not opened"_s,
                      u"Matchwright opens web, mail and help links only:\r\n"_s + url.left(200));
        return false;
    }
    return prompts.openUrl(url);
}

} // namespace mw::gui
