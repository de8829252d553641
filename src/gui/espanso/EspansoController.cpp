/*
 * Runs Espanso's list commands and opens its log for the workbench. Each command finds the
 * executable through the settings file and the search paths, runs it under limits_ through
 * runWhileBusy, and puts its output in a new report tab. The log path comes from a quick `path`
 * query and falls back to the default runtime folder when that query fails. running_ stops a
 * command or a log load from starting while another is in progress, since the busy run spins an
 * event loop that can deliver further triggers.
 */
#include "gui/espanso/EspansoController.h"

#include "core/espanso/EspansoLog.h"
#include "core/platform/Environment.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/text/Lines.h"
#include "gui/analysis/AnalysisRun.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/espanso/BusyRun.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Icons.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QScopedValueRollback>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;
using espanso::EspansoCommand;

EspansoController::EspansoController(Workbench& workbench, QObject* parent)
    : QObject(parent), workbench_(workbench) {
    limits_.timeoutMs = espanso::kCommandTimeoutMs;
    limits_.maxOutputBytes = espanso::kCommandOutputLimit;
    // The document tabs call back here to reload the log, so a reload takes the same path as the
    // Log button.
    workbench_.documents().setLogReloader([this] { openLog(); });
}

void EspansoController::registerCommands() {
    CommandRegistry& commands = workbench_.commands();
    for (const EspansoCommand command :
         {EspansoCommand::ListMatches, EspansoCommand::ListPackages, EspansoCommand::ListPaths}) {
        const espanso::EspansoCommandInfo& info = espanso::commandInfo(command);
        commands.add({info.id, info.caption, [this, command] {
                          runCommand(command);
                      }});
    }
    QAction* log = commands.add(
        {u"TBtnLog"_s, u"Log"_s, [this] { openLog(); }, {}, u"Open Espanso log as read-only"_s});
    log->setIcon(appIcon(u"log"_s));
}

QString EspansoController::findExecutable() const {
    const settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    espanso::ExecutableSearch search =
        espanso::machineSearch(ini.readText(settings::Keys::EspansoExe));
    // A set installPaths_ replaces only the search's installedPaths field; the executable
    // configured in the settings stays in the search.
    if (installPaths_)
        search.installedPaths = *installPaths_;
    return espanso::findEspansoExecutable(search);
}

void EspansoController::runCommand(EspansoCommand command) {
    if (running_)
        return;
    // The rollback restores running_ on every return path, including the early error returns.
    const QScopedValueRollback busy(running_, true);
    Prompts& prompts = workbench_.prompts();
    const QString executable = findExecutable();
    if (executable.isEmpty()) {
        prompts.error(espanso::commandNotRunTitle(),
                      espanso::cannotLocateText(command, platform::IsWine()));
        return;
    }
    const espanso::EspansoCommandInfo& info = espanso::commandInfo(command);
    const platform::BoundedRun run =
        runWhileBusy(mainWindowOf(workbench_), executable, info.words, limits_, info.headingName);
    // A cancelled run shows no message, since the user chose to stop it.
    if (run.end == platform::RunEnd::Cancelled)
        return;
    // An empty title from runFailureMessage means the run counts as a success.
    if (const espanso::RunMessage failed =
            espanso::runFailureMessage(command, executable, run, limits_);
        !failed.title.isEmpty()) {
        prompts.error(failed.title, failed.text);
        return;
    }
    // At the tab limit the New command has shown its own message; nothing else changes.
    workbench_.documents().openTextInNewTab(
        espanso::commandOutputText(command, run.standardOutput, run.standardError),
        DocumentTabs::GeneratedText::Report);
}

QString EspansoController::logPath() {
    const QString executable = findExecutable();
    QString runtime;
    if (!executable.isEmpty()) {
        platform::RunLimits limits = limits_;
        // The path query uses the shorter of the command timeout and kPathQueryTimeoutMs.
        limits.timeoutMs = std::min(limits.timeoutMs, espanso::kPathQueryTimeoutMs);
        const platform::BoundedRun run =
            runWhileBusy(mainWindowOf(workbench_), executable, {u"path"_s}, limits,
                         espanso::commandInfo(EspansoCommand::ListPaths).headingName);
        // Any end other than a finished run with exit code 0 leaves runtime empty, so the default
        // runtime folder is used.
        if (run.end == platform::RunEnd::Finished && run.exitCode == 0)
            runtime = espanso::runtimeFolderOf(QString::fromUtf8(run.standardOutput));
    }
    return espanso::logFilePath(runtime.isEmpty() ? espanso::defaultRuntimeFolder() : runtime);
}

void EspansoController::openLog() {
    if (running_)
        return;
    const QScopedValueRollback busy(running_, true);
    DocumentTabs& documents = workbench_.documents();
    Prompts& prompts = workbench_.prompts();
    // A log open in the active tab is reloaded without a question; a log open in another tab is
    // reloaded only on Yes. Either way the old tab is closed before a new one is opened.
    if (const int open = documents.logIndex(); open >= 0) {
        if (open != documents.set().activeIndex() &&
            prompts.message(u"Log already open"_s,
                            u"Espanso log is already loaded\r\nDo you want to reload it?"_s,
                            PromptIcon::Question, Yes | No) != Yes)
            return;
        documents.closeTab(open);
    }
    const QString path = logPath();
    EditorView* tab = documents.openLogTab();
    const auto log = espanso::readEspansoLog(path);
    if (!log) {
        // The empty read-only tab stays.
        prompts.error(u"Espanso log"_s, log.error());
        return;
    }
    QsciScintilla* editor = tab->editor();
    tab->setText(text::joinLines(log->lines, tab->lineBreak()));
    // Clearing the modified flag after setting the text stops the freshly loaded log from counting
    // as an unsaved change.
    tab->setModified(false);
    // The caret goes to the caretLine given by the log reader, and the view scrolls so that line
    // is shown.
    editor->setCursorPosition(log->caretLine, 0);
    editor->ensureLineVisible(log->caretLine);
}

} // namespace mw::gui
