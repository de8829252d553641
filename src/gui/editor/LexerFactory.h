#pragma once

#include "core/workspace/EditorChoices.h"

#include <functional>

class QObject;
class QsciLexer;

namespace mw::gui {

// Makes the syntax lexer of a kind in its light or dark variant. The editor asks this one
// factory, so the lexers can be swapped without touching the editor.
using LexerFactory =
    std::function<QsciLexer*(workspace::LexerKind kind, bool dark, QObject* parent)>;

void setLexerFactory(LexerFactory factory);
QsciLexer* createLexer(workspace::LexerKind kind, bool dark, QObject* parent);

} // namespace mw::gui
