/*
 * Registers the Find, Replace and Search next commands. The dialog commands open the prompts' find
 * or replace dialog and store the chosen options in the workbench before acting, so F3 repeats the
 * search with them. A failed search is reported in a message box. Replacement counts go to the
 * status bar.
 */
#include "gui/editor/FindCommands.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorSearch.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QKeySequence>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

using workspace::FindAction;

void notFound(Workbench& workbench, const QString& text) {
    workbench.prompts().information(QStringLiteral("Find"),
                                    QStringLiteral("Cannot find \"%1\"").arg(text));
}

// The text is singular only for exactly 1: a count of 3 gives "3 occurrences replaced", and 0
// gives "0 occurrences replaced".
QString replacedCount(qsizetype count) {
    return count == 1 ? QStringLiteral("1 occurrence replaced")
                      : QStringLiteral("%1 occurrences replaced").arg(count);
}

// Opens the find or the replace dialog on the active document, starting with the options in
// use and the selected text when it is on one line; then does what the dialog was closed with.
void runDialog(Workbench& workbench, bool replace) {
    EditorView* active = workbench.documents().active();
    if (active == nullptr)
        return;
    QsciScintilla* editor = active->editor();
    workspace::FindOptions initial = workbench.findOptions();
    // A selection spanning lines cannot go in the one-line find field, so the stored search text
    // is kept instead.
    if (const QString selected = editor->selectedText();
        !selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r'))
        initial.text = selected;
    const auto request = workbench.prompts().findOrReplace(replace, initial);
    // Cancelling the dialog, or closing it with empty search text, leaves the stored options
    // unchanged.
    if (!request || request->options.text.isEmpty())
        return;
    // The options are stored before searching, so Search next and later dialogs start from them
    // even when this search finds nothing.
    workbench.findOptions() = request->options;
    const workspace::FindOptions& options = workbench.findOptions();
    switch (request->action) {
    case FindAction::FindNext:
        if (!findFromOrigin(editor, options))
            notFound(workbench, options.text);
        break;
    case FindAction::Replace:
        // Both replace actions report their count in the status bar, including a count of 0.
        // Unlike Find next, they show no message box.
        workbench.showStatusMessage(
            replacedCount(replaceEachInEditor(editor, options, workbench.prompts())));
        break;
    case FindAction::ReplaceAll:
        workbench.showStatusMessage(replacedCount(replaceAllInEditor(editor, options)));
        break;
    }
}

} // namespace

void registerFindCommands(Workbench& workbench) {
    CommandRegistry& c = workbench.commands();
    Workbench& wb = workbench;
    c.add({QStringLiteral("ecFind"), QStringLiteral("&Find ..."), [&wb] { runDialog(wb, false); },
           QKeySequence::Find});
    c.add({QStringLiteral("ecReplace"),
           QStringLiteral("&Replace ..."),
           [&wb] { runDialog(wb, true); },
           QKeySequence::Replace,
           {},
           [&wb] {
               const EditorView* active = wb.documents().active();
               // Replace is unavailable on a read-only document. Find has no such test.
               return active != nullptr && !active->editor()->isReadOnly();
           }});
    c.add({QStringLiteral("ecSearchNext"), QStringLiteral("Search &next"),
           [&wb] {
               EditorView* active = wb.documents().active();
               const workspace::FindOptions& options = wb.findOptions();
               // With no stored search text, F3 does nothing and shows no message.
               if (active != nullptr && !options.text.isEmpty() &&
                   !searchNext(active->editor(), options))
                   notFound(wb, options.text);
           },
           QKeySequence(QStringLiteral("F3"))});
}

} // namespace mw::gui
