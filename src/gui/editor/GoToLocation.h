#pragma once

#include <QString>

namespace mw::gui {

class EditorView;
class Workbench;

// Shows `line` and `column` (from 1; columns in characters) of `file`: in its tab when one
// holds it, else in a new tab; an empty `file` means the active document. Returns the
// document, or nullptr when the file could not be opened (the reason was shown).
EditorView* goToLocation(Workbench& workbench, const QString& file, int line, int column = 1);

// The same from a report shown in a dialog or the error window: they are closed first (a
// modal dialog would keep the user from the editor), then the file is shown.
void leaveDialogsAndGoTo(Workbench& workbench, const QString& file, int line, int column = 1);

// Puts the caret of the document at `line` and `column` (from 1, kept inside the text),
// scrolls that line into the middle of the view and gives the editor the focus.
void showLine(EditorView* document, int line, int column = 1);

} // namespace mw::gui
