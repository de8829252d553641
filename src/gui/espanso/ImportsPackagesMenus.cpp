/*
 * Wires the Imports and Packages menu commands to the workbench. The Imports links submenu is
 * rebuilt from the active folder each time its parent menu is about to show, and each entry opens
 * its target file in a tab. Listing package matches runs under a progress display and opens the
 * result as a report tab. Both paths hide the workbench's error report first and publish a new one
 * when gathering found errors.
 */
#include "gui/espanso/ImportsPackagesMenus.h"

#include "core/espanso/EspansoCommands.h"
#include "core/espanso/ImportLinks.h"
#include "core/espanso/PackageMatchList.h"
#include "gui/analysis/AnalysisRun.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

ImportsPackagesMenus::ImportsPackagesMenus(Workbench& workbench, QObject* parent)
    : QObject(parent), workbench_(workbench) {}

void ImportsPackagesMenus::registerCommands() {
    CommandRegistry& commands = workbench_.commands();
    commands.add({u"miImpHlp"_s, u"Help on imports"_s, [this] {
                      openHelpPage(workbench_.prompts(), u"/usage/imports/"_s);
                  }});
    commands.add({u"miPkgList"_s, u"List matches in packages"_s, [this] {
                      listPackageMatches();
                  }});
    commands.add({u"miPkgHub"_s, u"Visit packages hub"_s, [this] {
                      workbench_.prompts().openUrl(espanso::packageHubAddress());
                  }});
}

void ImportsPackagesMenus::attachMenus(QMenuBar* bar) {
    // links_ stays null when the bar has no smImp; rebuildLinks then only hides the error report.
    links_ = bar->findChild<QMenu*>(u"smImp"_s);
    // Without mImp the submenu is never rebuilt on opening, though rebuildLinks can still be
    // called directly.
    if (auto* imports = bar->findChild<QMenu*>(u"mImp"_s))
        connect(imports, &QMenu::aboutToShow, this, &ImportsPackagesMenus::rebuildLinks);
}

void ImportsPackagesMenus::rebuildLinks() {
    workbench_.hideErrorReport();
    if (links_ == nullptr)
        return;
    // QMenu::clear deletes the actions the menu owns, so entries do not pile up across openings
    // and their triggered connections go with them.
    links_->clear();
    const espanso::ImportLinks gathered = espanso::gatherImportLinks(workbench_.activeFolder());
    for (const QString& link : gathered.links) {
        // A path's "&" is shown, not taken for an accelerator; the link keeps the path itself.
        QAction* item = links_->addAction(QString(link).replace(u'&', u"&&"_s));
        item->setObjectName(u"miImpFile"_s);
        // The lambda captures the raw link, not the escaped caption, and resolves it against the
        // active folder when clicked, not when listed.
        connect(item, &QAction::triggered, this, [this, link] { openLink(link); });
    }
    if (gathered.links.isEmpty())
        links_->addAction(espanso::noLinksFoundText())->setObjectName(u"miImpNone"_s);
    // miImpMatch may not be registered; when it is, its enabled state follows whether any link was
    // found.
    if (QAction* browse = workbench_.commands().action(u"miImpMatch"_s))
        browse->setEnabled(!gathered.links.isEmpty());
    if (!gathered.errors.isEmpty())
        workbench_.publishErrorReport(gathered.errors.text(), gathered.errors.statusLine());
}

void ImportsPackagesMenus::openLink(const QString& link) {
    const QString target = espanso::importLinkTarget(workbench_.activeFolder(), link);
    // A target that is missing or is not a regular file gives an error naming the resolved path,
    // and no tab opens.
    if (!QFileInfo(target).isFile()) {
        workbench_.prompts().error(u"Open file"_s, u"File does not exist"_s + u"\r\n"_s + target);
        return;
    }
    workbench_.documents().openFile(target);
}

void ImportsPackagesMenus::listPackageMatches() {
    workbench_.hideErrorReport();
    const QString folder = workbench_.packagesFolder();
    analysis::RunProgress progress;
    // The same RunProgress is handed to runWithProgress and, by reference, to the worker lambda.
    const espanso::PackageListResult result = runWithProgress<espanso::PackageListResult>(
        mainWindowOf(workbench_), progress,
        [folder, &progress] { return espanso::makePackageMatchList(folder, &progress); });
    switch (result.outcome) {
    case espanso::PackageListOutcome::Cancelled:
        return;
    case espanso::PackageListOutcome::NoMatchesFound:
        workbench_.prompts().error(espanso::packageListMessageTitle(),
                                   espanso::packageListMessageText());
        return;
    case espanso::PackageListOutcome::Listed:
        break;
    }
    // At the tab limit the New command has shown its own message; nothing else changes.
    if (workbench_.documents().openTextInNewTab(result.text, DocumentTabs::GeneratedText::Report) ==
        nullptr)
        return;
    // Errors gathered while listing are published only once the report tab has opened.
    if (!result.errors.isEmpty())
        workbench_.publishErrorReport(result.errors.text(), result.errors.statusLine());
}

} // namespace mw::gui
