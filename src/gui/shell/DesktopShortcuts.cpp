/*
 * Appends extra keys to commands that already exist and registers the reopen command. Its history
 * is a shared list captured by the fileClosed handler and by the command's run and enabled
 * callbacks. Keys are only added beside a command's own, never in place of them. A key that any
 * registered command already holds is skipped, which is why this must run after every other
 * command is registered.
 */
#include "gui/shell/DesktopShortcuts.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QFileInfo>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace mw::gui {

namespace {

// Every key a registered command holds.
bool keyTaken(const CommandRegistry& commands, const QKeySequence& key) {
    for (QAction* action : commands.actions())
        if (action->shortcuts().contains(key))
            return true;
    return false;
}

void addKey(CommandRegistry& commands, const QString& id, const QKeySequence& key) {
    QAction* action = commands.action(id);
    // A missing id is skipped silently, and so is a key that any action, this one included,
    // already carries.
    if (action == nullptr || keyTaken(commands, key))
        return;
    action->setShortcuts(action->shortcuts() << key);
}

// The files closed in this run, newest last; a path is kept once.
constexpr qsizetype kClosedFilesKept = 20;

} // namespace

void addDesktopShortcuts(Workbench& workbench) {
    CommandRegistry& commands = workbench.commands();
    // Shared ownership keeps the list alive as long as any of the three lambdas holding it exists.
    auto closed = std::make_shared<QStringList>();
    DocumentTabs& documents = workbench.documents();
    QObject::connect(&documents, &DocumentTabs::fileClosed, &documents,
                     [closed](const QString& path) {
                         // Removing the path first moves a file closed again to the newest end
                         // instead of listing it twice. With 20 kept, the 21st distinct close
                         // drops the oldest entry.
                         closed->removeAll(path);
                         closed->append(path);
                         if (closed->size() > kClosedFilesKept)
                             closed->removeFirst();
                     });
    commands.add({u"iReopenClosed"_s, u"Reopen closed file"_s,
                  [closed, &documents] {
                      // Files deleted since are passed over; the newest that exists opens.
                      while (!closed->isEmpty()) {
                          // takeLast consumes entries as it goes. A path whose file is gone is
                          // dropped for good, and a successful reopen also leaves the history.
                          const QString path = closed->takeLast();
                          if (QFileInfo(path).isFile()) {
                              documents.openFile(path);
                              return;
                          }
                      }
                  },
                  QKeySequence(u"Ctrl+Shift+T"_s), u"Open again the file closed last"_s,
                  [closed] {
                      // Enabled whenever any entry remains, including entries whose files were
                      // deleted; those are only weeded out when the command runs.
                      return !closed->isEmpty();
                  }});
    addKey(commands, u"actClose"_s, QKeySequence(u"Ctrl+W"_s));
    addKey(commands, u"actExit"_s, QKeySequence(u"Ctrl+Q"_s));
    addKey(commands, u"miHelpIndex"_s, QKeySequence(u"F1"_s));
}

} // namespace mw::gui
