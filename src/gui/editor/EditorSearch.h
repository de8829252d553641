#pragma once

#include "core/workspace/TextSearch.h"

#include <optional>

class QsciScintilla;

namespace mw::gui {

class Prompts;

// Searching and replacing in an editor with core's matching rules. The control counts
// positions in UTF-8 bytes; these functions take and give such positions.

// Looks for `text` in the editor's document: forward, the first match starting at or after
// `from`; backward, the last one starting at or before it.
std::optional<workspace::FoundSpan> findInEditor(QsciScintilla* editor, const QString& text,
                                                 qsizetype from, bool backward,
                                                 workspace::MatchRules rules);
// "Search next": the next match of the find text after the selection (before it when
// searching backward), wrapping around the document, selected. False when there is none.
bool searchNext(QsciScintilla* editor, const workspace::FindOptions& options);
// The find dialog's search: from the caret as "Search next", or from the start of the
// document (its end backward) when the options say so.
bool findFromOrigin(QsciScintilla* editor, const workspace::FindOptions& options);
// Replace all: every match between the caret and the end of the document (its start
// backward), or in the whole document, replaced in one undoable step; the view stays. The
// number of replacements.
qsizetype replaceAllInEditor(QsciScintilla* editor, const workspace::FindOptions& options);
// Replace: the same matches one at a time in the search direction, each selected and asked
// about (Yes, No, All for the rest, Cancel). The number of replacements.
qsizetype replaceEachInEditor(QsciScintilla* editor, const workspace::FindOptions& options,
                              Prompts& prompts);
void selectSpan(QsciScintilla* editor, workspace::FoundSpan span);

} // namespace mw::gui
