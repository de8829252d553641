/*
 * Registers the analysis commands with the workbench's command registry, and each command opens
 * its dialog modally over the main window. Every action captures the workbench by reference, so
 * the workbench must outlive the registry's commands. Dialogs that take only the workbench and a
 * parent go through the showModal template. The file-info, matches and about commands pass their
 * extra arguments themselves. showFileInfo and buildListTab are the entry points used for the
 * file-info dialog and the List panel.
 */
#include "gui/analysis/AnalysisCommands.h"

#include "core/analysis/MatchesBrowser.h"

#include "gui/analysis/AboutDialog.h"
#include "gui/analysis/AnalysisRun.h"
#include "gui/analysis/DuplicateCheckDialog.h"
#include "gui/analysis/FileInfoDialog.h"
#include "gui/analysis/ListTab.h"
#include "gui/analysis/MatchesBrowserDialog.h"
#include "gui/analysis/YamlCheckDialog.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

namespace mw::gui {

namespace {

// Dialog must be constructible from (Workbench&, QWidget*). exec blocks in a nested event loop
// until the dialog closes, and the dialog is destroyed on leaving scope.
template <typename Dialog> void showModal(Workbench& workbench) {
    Dialog dialog(workbench, mainWindowOf(workbench));
    dialog.exec();
}

} // namespace

void registerAnalysisCommands(Workbench& workbench) {
    CommandRegistry& commands = workbench.commands();
    commands.add(
        {QStringLiteral("miYmlChk"), QStringLiteral("Check for YAML parser errors"), [&workbench] {
             showModal<YamlCheckDialog>(workbench);
         }});
    commands.add(
        {QStringLiteral("miDupChk"), QStringLiteral("Check for duplicate triggers"), [&workbench] {
             showModal<DuplicateCheckDialog>(workbench);
         }});
    // The tab menu's item describes the current tab's file; an untitled tab has none.
    commands.add({QStringLiteral("iFileInfo"),
                  QStringLiteral("YML file info"),
                  [&workbench] {
                      const EditorView* document = workbench.documents().active();
                      // With no active tab the dialog gets an empty path and shows its no-file
                      // text.
                      showFileInfo(workbench, document ? document->fileName() : QString());
                  },
                  {},
                  {},
                  [&workbench] {
                      // The last callable answers true only for an active tab whose file name ends
                      // in ".yml". The comparison is case-sensitive, so a name ending in ".YML"
                      // gives false.
                      const EditorView* document = workbench.documents().active();
                      return document != nullptr &&
                             document->fileName().endsWith(QStringLiteral(".yml"));
                  }});
    commands.add({QStringLiteral("BtnMatches"),
                  QStringLiteral("Matches"),
                  [&workbench] {
                      // Only a Yes answer to the folder-level question includes subfolders; any
                      // other answer means the active folder alone.
                      const bool withSubfolders =
                          workbench.prompts().message(analysis::folderLevelQuestionTitle(),
                                                      analysis::folderLevelQuestionText(),
                                                      PromptIcon::Question, Yes | No) == Yes;
                      MatchesBrowserDialog dialog(workbench, withSubfolders,
                                                  mainWindowOf(workbench));
                      dialog.exec();
                  },
                  {},
                  QStringLiteral("Browse matches by location")});
    commands.add(
        {QStringLiteral("miImpMatch"), QStringLiteral("Browse imported matches"), [&workbench] {
             showModal<ImportedMatchesBrowserDialog>(workbench);
         }});
    commands.add({QStringLiteral("miPkgMatch"), QStringLiteral("Browse matches in packages folder"),
                  [&workbench] {
                      showModal<PackageMatchesBrowserDialog>(workbench);
                  }});
    const std::tuple<const char*, const char*, AboutDialog::Page> about[] = {
        {"miStats", "Stats", AboutDialog::Page::Stats},
        {"miUses", "Uses", AboutDialog::Page::Uses},
        {"miAbt", "About", AboutDialog::Page::About}};
    // page is captured by value because the array is local to this function and the commands run
    // after it has returned.
    for (const auto& [id, caption, page] : about)
        commands.add({QString::fromLatin1(id), QString::fromLatin1(caption), [&workbench, page] {
                          AboutDialog dialog(workbench, page, mainWindowOf(workbench));
                          dialog.exec();
                      }});
}

void showFileInfo(Workbench& workbench, const QString& path) {
    FileInfoDialog dialog(workbench, path, mainWindowOf(workbench));
    dialog.exec();
}

// ListTab is a QObject parented to page, so the page owns and deletes it, and the pointer need not
// be kept.
void buildListTab(Workbench& workbench, QWidget* page) {
    new ListTab(workbench, page);
}

} // namespace mw::gui
