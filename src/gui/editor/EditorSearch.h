#pragma once

#include "core/workspace/IncrementalSearch.h"

#include <optional>

class QsciScintilla;

namespace mw::gui {

// Looks for `text` in the editor's document, positions in the control's bytes: forward, the
// first match starting at or after `from`; backward, the last one starting at or before it.
std::optional<workspace::FoundSpan> findInEditor(QsciScintilla* editor, const QString& text,
                                                 qsizetype from, bool backward, bool caseSensitive);
// "Search next": the next match of the find text after the selection (before it when
// searching backward), wrapping around the document, selected. False when there is none.
bool searchNext(QsciScintilla* editor, const workspace::FindOptions& options);
void selectSpan(QsciScintilla* editor, workspace::FoundSpan span);

} // namespace mw::gui
