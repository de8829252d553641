#pragma once

#include "core/authoring/MatchTemplates.h"

#include <QString>

class QsciScintilla;

namespace mw::gui {

class EditorView;

// The three ways a match template goes into an editor document, as the editor's edits (one undo
// step each). A read-only editor is left alone.

// "Insert from cursor": the template at the caret, the selection collapsed first and kept in the
// text; the inserted template ends up selected.
void insertTemplateAtCaret(EditorView& document, authoring::TemplateKind kind);
// "Add at end of file": after the document's last non-blank character, one empty line, then the
// template; the caret at the end of its last line.
void addTemplateAtEnd(EditorView& document, authoring::TemplateKind kind);

// The template popup's word: when the caret ends a word (see popupWordStart), that word is
// selected and returned; otherwise nothing is selected and an empty text returned.
QString selectWordBeforeCaret(QsciScintilla& editor);
// The popup's insertion: the selection is deleted, the popup template goes in at the caret with
// every line after the first indented to the caret's column; the caret ends after it.
void insertPopupTemplate(QsciScintilla& editor, authoring::TemplateKind kind);

} // namespace mw::gui
