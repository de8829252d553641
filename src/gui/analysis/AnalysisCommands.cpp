#include "gui/analysis/AnalysisCommands.h"

#include "core/analysis/MatchesBrowser.h"

#include "gui/analysis/AnalysisRun.h"
#include "gui/analysis/ListTab.h"
#include "gui/analysis/TfAbt.h"
#include "gui/analysis/TfDupChk.h"
#include "gui/analysis/TfFileInfo.h"
#include "gui/analysis/TfMatches.h"
#include "gui/analysis/TfYmlChk.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/TfEdit.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

namespace mw::gui {

namespace {

template <typename Dialog> void showModal(Workbench& workbench) {
    Dialog dialog(workbench, mainWindowOf(workbench));
    dialog.exec();
}

} // namespace

void registerAnalysisCommands(Workbench& workbench) {
    CommandRegistry& commands = workbench.commands();
    commands.add(
        {QStringLiteral("miYmlChk"), QStringLiteral("Check for YAML parser errors"), [&workbench] {
             showModal<TfYmlChk>(workbench);
         }});
    commands.add(
        {QStringLiteral("miDupChk"), QStringLiteral("Check for duplicate triggers"), [&workbench] {
             showModal<TfDupChk>(workbench);
         }});
    // The tab menu's item describes the current tab's file; an untitled tab has none.
    commands.add({QStringLiteral("iFileInfo"), QStringLiteral("YML file info"), [&workbench] {
                      const TfEdit* document = workbench.documents().active();
                      showFileInfo(workbench, document ? document->fileName() : QString());
                  }});
    commands.add({QStringLiteral("BtnMatches"),
                  QStringLiteral("Matches"),
                  [&workbench] {
                      const bool withSubfolders =
                          workbench.prompts().message(analysis::folderLevelQuestionTitle(),
                                                      analysis::folderLevelQuestionText(),
                                                      PromptIcon::Question, Yes | No) == Yes;
                      TfMatches dialog(workbench, withSubfolders, mainWindowOf(workbench));
                      dialog.exec();
                  },
                  {},
                  QStringLiteral("Browse matches by location")});
    commands.add(
        {QStringLiteral("miImpMatch"), QStringLiteral("Browse imported matches"), [&workbench] {
             showModal<TfImpMatches>(workbench);
         }});
    commands.add({QStringLiteral("miPkgMatch"), QStringLiteral("Browse matches in packages folder"),
                  [&workbench] {
                      showModal<TfPkgMatches>(workbench);
                  }});
    const std::tuple<const char*, const char*, TfAbt::Page> about[] = {
        {"miStats", "Stats", TfAbt::Page::Stats},
        {"miUses", "Uses", TfAbt::Page::Uses},
        {"miAbt", "About", TfAbt::Page::About}};
    for (const auto& [id, caption, page] : about)
        commands.add({QString::fromLatin1(id), QString::fromLatin1(caption), [&workbench, page] {
                          TfAbt dialog(workbench, page, mainWindowOf(workbench));
                          dialog.exec();
                      }});
}

void showFileInfo(Workbench& workbench, const QString& path) {
    TfFileInfo dialog(workbench, path, mainWindowOf(workbench));
    dialog.exec();
}

void buildListTab(Workbench& workbench, QWidget* page) {
    new ListTab(workbench, page);
}

} // namespace mw::gui
