/*
 * Replaces the indentation of the line that Enter creates in a YAML-lexed editor. On each added
 * line-break character it works out the new line's indent from the text of the line above, then
 * moves the caret to the end of that indent. The object is a child of the editor, so it lives as
 * long as the editor does.
 */
#include "gui/editor/YamlAutoIndent.h"

#include "core/lexing/StyleTable.h"
#include "core/workspace/YamlIndent.h"
#include "gui/editor/EspansoLexer.h"

#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {
using Sci = QsciScintillaBase;
} // namespace

YamlAutoIndent::YamlAutoIndent(QsciScintilla* editor) : QObject(editor), editor_(editor) {
    // Connected after the editor's own auto-indent, whose indentation this one replaces.
    connect(editor, &QsciScintillaBase::SCN_CHARADDED, this, &YamlAutoIndent::charAdded);
}

void YamlAutoIndent::charAdded(int character) {
    // A CR LF break reports both characters; the indentation is set once, after the LF.
    const bool crOnly = editor_->eolMode() == QsciScintilla::EolMac;
    if (character != '\n' && !(character == '\r' && crOnly))
        return;
    const auto* lexer = qobject_cast<const EspansoLexer*>(editor_->lexer());
    if (lexer == nullptr || lexer->info().kind != lexing::LexerKind::Yaml)
        return;
    const long position = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line =
        editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    if (line < 1)
        return;
    // An indent setting of 0 means Scintilla's indent follows the tab width, so the tab width is
    // read instead; this width is the step that yamlIndentAfter adds for each level.
    int indentWidth = static_cast<int>(editor_->SendScintilla(Sci::SCI_GETINDENT));
    if (indentWidth <= 0)
        indentWidth = static_cast<int>(editor_->SendScintilla(Sci::SCI_GETTABWIDTH));
    const int indent =
        workspace::yamlIndentAfter(editor_->text(static_cast<int>(line - 1)), indentWidth);
    // After the new line's leading whitespace is rewritten, the caret is moved to where that
    // indentation ends, so typing continues after it.
    editor_->SendScintilla(Sci::SCI_SETLINEINDENTATION, static_cast<unsigned long>(line),
                           static_cast<long>(indent));
    editor_->SendScintilla(Sci::SCI_GOTOPOS,
                           static_cast<unsigned long>(editor_->SendScintilla(
                               Sci::SCI_GETLINEINDENTPOSITION, static_cast<unsigned long>(line))));
}

} // namespace mw::gui
