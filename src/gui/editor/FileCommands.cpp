/*
 * Registers the File menu, tab menu and Edit menu commands in the workbench's command registry.
 * Each entry has an id, a caption and an action, and optionally a shortcut, a second text and a
 * predicate deciding availability. The lambdas keep references to the workbench and its
 * DocumentTabs, so both have to outlive any call to these commands. File and tab commands act on
 * DocumentTabs. Edit commands act on the active tab's editor, and most are available only while
 * that editor has keyboard focus.
 */
#include "gui/editor/FileCommands.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QTabWidget>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

const QString kOpenFilter = QStringLiteral("YML files (*.yml);;Markdown files (*.md *.mdx);;"
                                           "Batch files (*.bat *.cmd);;Powershell scripts (*.ps1);;"
                                           "Text files (*.txt);;All files (*)");

// Gives null when there is no active tab, or when the focus is elsewhere, such as a dialog or
// another widget.
QsciScintilla* focusedEditor(Workbench& workbench) {
    EditorView* active = workbench.documents().active();
    return active && active->editor()->hasFocus() ? active->editor() : nullptr;
}

} // namespace

void registerFileCommands(Workbench& wb, QWidget* mainWindow) {
    CommandRegistry& c = wb.commands();
    DocumentTabs& docs = wb.documents();
    // Shared by the commands that only make sense when there is another tab to act on.
    const auto manyTabs = [&docs] {
        return docs.count() > 1;
    };

    c.add({QStringLiteral("miNew"), QStringLiteral("&New"), [&docs] { docs.newDocument(); },
           QKeySequence(QStringLiteral("Ctrl+N")), QStringLiteral("New file")});
    c.add({QStringLiteral("actOpen"), QStringLiteral("&Open"),
           [&wb, &docs] {
               const auto name = wb.prompts().openFileName(QStringLiteral("Open file in editor"),
                                                           wb.activeFolder(), kOpenFilter);
               // A cancelled dialog gives no name, and nothing happens. A name that does not exist
               // is reported instead of being opened.
               if (!name)
                   return;
               if (!QFileInfo::exists(*name)) {
                   wb.prompts().error(QStringLiteral("Open file"),
                                      QStringLiteral("File does not exist"));
                   return;
               }
               docs.openFile(*name);
           },
           QKeySequence(QStringLiteral("Ctrl+O")), QStringLiteral("Open file")});
    // Save and Save as differ only in saveFrame's second argument, which is true for Save as.
    c.add({QStringLiteral("actSave"), QStringLiteral("&Save"),
           [&docs] { docs.saveFrame(docs.active(), false); },
           QKeySequence(QStringLiteral("Ctrl+S")), QStringLiteral("Save file")});
    c.add({QStringLiteral("actSaveAs"), QStringLiteral("S&ave as ..."),
           [&docs] { docs.saveFrame(docs.active(), true); },
           QKeySequence(QStringLiteral("Ctrl+Shift+S"))});
    c.add({QStringLiteral("actSaveAll"), QStringLiteral("Save All"), [&docs] {
               docs.saveAll();
           }});
    c.add({QStringLiteral("actClose"), QStringLiteral("Close"), [&docs] { docs.closeActive(); },
           QKeySequence(QStringLiteral("Ctrl+F4"))});
    c.add({QStringLiteral("actCloseAll"), QStringLiteral("Close All"), [&docs] {
               docs.closeAll();
           }});
    c.add({QStringLiteral("actExit"), QStringLiteral("E&xit"),
           [mainWindow] { mainWindow->close(); }, QKeySequence(QStringLiteral("Alt+F4"))});
    // The empty braces leave the shortcut and the text after it unset. The last field is the
    // availability predicate.
    c.add({QStringLiteral("iCloseOther"),
           QStringLiteral("Close other tabs"),
           [&docs] { docs.closeOthers(); },
           {},
           {},
           manyTabs});
    c.add({QStringLiteral("iCloseLeft"),
           QStringLiteral("Close tabs to left"),
           [&docs] { docs.closeLeft(); },
           {},
           {},
           [&docs] {
               // Available only when the active tab is not the first one: with the active tab at
               // index 0, there is nothing to its left.
               return docs.count() > 1 && docs.set().activeIndex() > 0;
           }});
    c.add({QStringLiteral("iCloseRight"),
           QStringLiteral("Close tabs to right"),
           [&docs] { docs.closeRight(); },
           {},
           {},
           [&docs] {
               // With 3 tabs, an active index of 2 is the last tab and disables the command. Index
               // 0 or 1 enables it.
               return docs.count() > 1 && docs.set().activeIndex() < docs.count() - 1;
           }});
    c.add({QStringLiteral("iReload"), QStringLiteral("Reload file"), [&docs] {
               docs.reloadActive();
           }});
    c.add({QStringLiteral("iCopyPath"), QStringLiteral("Copy file path"), [&docs] {
               docs.copyActivePath();
           }});
    c.add({QStringLiteral("iShowInFolder"), QStringLiteral("Show in folder"), [&docs] {
               docs.showActiveInFolder();
           }});
    c.add({QStringLiteral("iSortTabs"),
           QStringLiteral("Sort tabs by caption"),
           [&docs] { docs.sortByCaption(); },
           {},
           {},
           manyTabs});
    // Nine entries, miMRUFile1 to miMRUFile9, with empty captions. n is captured by value, so each
    // command keeps its own slot number after the loop has moved on.
    for (int n = 1; n <= 9; ++n)
        c.add({QStringLiteral("miMRUFile%1").arg(n), QString(), [&docs, n] {
                   docs.openRecent(n);
               }});
    c.add({QStringLiteral("miMRUClear"),
           QStringLiteral("Clear recent files list"),
           [&docs] {
               // Clearing the list does not announce itself, so the signal is emitted by hand for
               // whatever shows the recent files.
               docs.recentFiles().clear();
               Q_EMIT docs.recentFilesChanged();
           },
           {},
           {},
           [&docs] {
               // Available only while there is something to clear.
               return !docs.recentFiles().isEmpty();
           }});
    c.add({QStringLiteral("iUnfoldAll"),
           QStringLiteral("Unfold all"),
           [&docs] {
               if (EditorView* active = docs.active())
                   active->foldAll(false);
           },
           {},
           QStringLiteral("Unfold all blocks"),
           {},
           true,
           QStringLiteral("fold")});
    c.add({QStringLiteral("iFoldAll"),
           QStringLiteral("Fold all"),
           [&docs] {
               if (EditorView* active = docs.active())
                   active->foldAll(true);
           },
           {},
           QStringLiteral("Fold all blocks"),
           {},
           true,
           QStringLiteral("fold")});
}

void registerEditCommands(Workbench& wb) {
    CommandRegistry& c = wb.commands();
    const auto focused = [&wb] {
        return focusedEditor(wb) != nullptr;
    };
    const auto withSelection = [&wb] {
        QsciScintilla* editor = focusedEditor(wb);
        return editor && editor->hasSelectedText();
    };
    // Turns a QsciScintilla member function into an action on the active editor. The action itself
    // checks only that a tab exists; focus is left to each command's predicate.
    const auto run = [&wb](void (QsciScintilla::*method)()) {
        return [&wb, method] {
            if (EditorView* active = wb.documents().active())
                (active->editor()->*method)();
        };
    };
    // Undo and Redo follow the active editor's history, wherever the focus is (the toolbar
    // buttons take it).
    c.add({QStringLiteral("ecUndo"),
           QStringLiteral("&Undo"),
           run(&QsciScintilla::undo),
           QKeySequence::Undo,
           {},
           [&wb] {
               const EditorView* active = wb.documents().active();
               // Availability follows the active editor's own undo history, not where the focus
               // is.
               return active != nullptr && active->editor()->isUndoAvailable();
           }});
    c.add({QStringLiteral("ecRedo"),
           QStringLiteral("&Redo"),
           run(&QsciScintilla::redo),
           QKeySequence::Redo,
           {},
           [&wb] {
               const EditorView* active = wb.documents().active();
               return active != nullptr && active->editor()->isRedoAvailable();
           }});
    c.add({QStringLiteral("ecCut"),
           QStringLiteral("Cu&t"),
           run(&QsciScintilla::cut),
           QKeySequence::Cut,
           {},
           withSelection});
    c.add({QStringLiteral("ecCopy"),
           QStringLiteral("&Copy"),
           run(&QsciScintilla::copy),
           QKeySequence::Copy,
           {},
           withSelection});
    c.add({QStringLiteral("ecPaste"),
           QStringLiteral("&Paste"),
           run(&QsciScintilla::paste),
           QKeySequence::Paste,
           {},
           [&wb] {
               // Paste needs the focused editor and non-empty text on the clipboard. A clipboard
               // holding only non-text data leaves it unavailable.
               return focusedEditor(wb) != nullptr && !QApplication::clipboard()->text().isEmpty();
           }});
    // Has no shortcut and runs whenever an editor has focus, with or without a selection.
    c.add({QStringLiteral("ecDelete"),
           QStringLiteral("&Delete selected"),
           run(&QsciScintilla::removeSelectedText),
           {},
           {},
           focused});
    c.add({QStringLiteral("ecSelectAll"),
           QStringLiteral("Select &all"),
           [&wb] {
               // selectAll(true) selects the whole text; false would clear the selection.
               if (EditorView* active = wb.documents().active())
                   active->editor()->selectAll(true);
           },
           QKeySequence::SelectAll,
           {},
           focused});
}

} // namespace mw::gui
