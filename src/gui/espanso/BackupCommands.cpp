/*
 * Registers two Tools commands on the workbench's command registry. One zips the active folder's
 * match files into a chosen destination on a worker thread; the other copies a text list of the
 * folder's match files to the clipboard. Both ask whether subfolders count, and both take their
 * time stamps from a clock that can be injected, so the names and text they produce can be fixed.
 */
#include "gui/espanso/BackupCommands.h"

#include "core/espanso/Backup.h"
#include "core/workspace/MatchFileList.h"
#include "gui/analysis/AnalysisRun.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

namespace {

bool askIncludeSubfolders(Prompts& prompts) {
    return prompts.message(u"Confirm folder level"_s, u"Do you want to include subfolders?"_s,
                           PromptIcon::Question, Yes | No) == Yes;
}

// Writes the archive on a worker thread under a busy cursor, so the window keeps painting.
std::expected<QString, QString> writeWhileBusy(const espanso::BackupRequest& request) {
    QFutureWatcher<std::expected<QString, QString>> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    // The request is captured by value, so the worker holds its own copy and not a reference into
    // this stack frame.
    watcher.setFuture(QtConcurrent::run([request] { return espanso::writeBackup(request); }));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The loop runs only while the write is unfinished, and user input is excluded so no command
    // can start while the archive is being written.
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Waiting here covers a loop that ended for another reason, so result() is read from a
    // finished future.
    watcher.waitForFinished();
    QApplication::restoreOverrideCursor();
    return watcher.result();
}

void backUpActiveFolder(Workbench& workbench, const std::function<QDateTime()>& clock) {
    Prompts& prompts = workbench.prompts();
    const auto destination =
        prompts.folderName(u"Select destination folder for backup"_s, workbench.activeFolder());
    if (!destination)
        return;
    espanso::BackupRequest request;
    request.activeFolder = workbench.activeFolder();
    request.destinationFolder = *destination;
    // namedAt is read before the subfolder question and commentedAt after it, so the two times can
    // differ by however long the question stays open.
    request.namedAt = clock();
    request.recursive = askIncludeSubfolders(prompts);
    request.commentedAt = clock();
    const auto archive = writeWhileBusy(request);
    if (!archive) {
        prompts.error(u"Backup not created"_s, archive.error());
        return;
    }
    // currentEditorLeft is emitted only when the user answers Yes and the file manager could show
    // the archive.
    if (prompts.message(u"Backup created"_s,
                        u"ZIP file with match files created with\r\n"
                        u"date and time stamp in selected folder\r\n"
                        u"Do you want to open the folder now?"_s,
                        PromptIcon::Question, Yes | No) == Yes &&
        prompts.showInFileManager(*archive))
        Q_EMIT workbench.documents().currentEditorLeft();
}

void copyListOfFiles(Workbench& workbench, const std::function<QDateTime()>& clock) {
    Prompts& prompts = workbench.prompts();
    const QString folder = workbench.activeFolder();
    const bool withSubfolders = askIncludeSubfolders(prompts);
    // The names the file list shows, without its hint for an empty folder.
    const QStringList rows = withSubfolders ? workspace::matchFilesInTree(folder)
                                            : workspace::listMatchFileNames(folder);
    prompts.setClipboardText(workspace::fileListText(folder, rows, withSubfolders, clock()));
    prompts.information(u"Clipboard updated"_s, u"File list copied to clipboard"_s);
}

} // namespace

void registerBackupCommands(Workbench& workbench, std::function<QDateTime()> clock) {
    // An empty clock falls back to the current local time, so callers outside tests can leave it
    // out.
    if (!clock)
        clock = [] {
            return QDateTime::currentDateTime();
        };
    CommandRegistry& commands = workbench.commands();
    // Each handler captures the workbench by reference and the clock by copy, so the workbench
    // must outlive the registered commands.
    commands.add({u"miActivBak"_s, u"Backup active folder"_s, [&workbench, clock] {
                      backUpActiveFolder(workbench, clock);
                  }});
    commands.add({u"miActivCopy"_s, u"Copy list of files in active folder"_s, [&workbench, clock] {
                      copyListOfFiles(workbench, clock);
                  }});
}

} // namespace mw::gui
