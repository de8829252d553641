/*
 * Inserts match templates into a Scintilla editor through raw Scintilla messages. Scintilla
 * positions are UTF-8 byte offsets, so QString character indices are converted with utf8OffsetOf
 * and back with indexOfUtf8Offset. Each editing entry point returns early on a read-only editor
 * and wraps its changes in an UndoStep, so a single undo reverts them. Template text comes from
 * templateLines and the authoring helpers, joined with the document's own line break.
 */
#include "gui/authoring/EditorTemplates.h"

#include "core/authoring/TemplateEdits.h"
#include "core/workspace/Utf8Offsets.h"
#include "gui/editor/EditorView.h"

#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

using authoring::TemplateKind;
using authoring::TemplateSet;

// The line break a document's generated text gets: the document's own.
text::LineBreak breakOf(QsciScintilla& editor) {
    switch (editor.eolMode()) {
    case QsciScintilla::EolWindows:
        return text::LineBreak::CrLf;
    case QsciScintilla::EolMac:
        return text::LineBreak::Cr;
    case QsciScintilla::EolUnix:
        return text::LineBreak::Lf;
    }
    // This is reached only if eolMode matches none of the three cases above.
    return text::platformLineBreak();
}

long send(QsciScintilla& editor, unsigned int message, unsigned long w = 0, long l = 0) {
    return editor.SendScintilla(message, w, l);
}

long bytePosition(const QString& text, qsizetype index) {
    return static_cast<long>(workspace::utf8OffsetOf(text, index));
}

// Inserts `text` at byte position `at` and returns the position after it.
long insertAt(QsciScintilla& editor, long at, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at),
                         bytes.constData());
    // The end is the start plus the UTF-8 byte count, not the character count: inserting "é" at 10
    // returns 12.
    return at + static_cast<long>(bytes.size());
}

// Begins an undo action on construction and ends it on destruction, so every edit made while it
// lives is undone as one step. Copying is deleted so that the end message cannot be sent twice.
class UndoStep {
public:
    explicit UndoStep(QsciScintilla& editor) : editor_(editor) {
        send(editor_, QsciScintillaBase::SCI_BEGINUNDOACTION);
    }
    ~UndoStep() { send(editor_, QsciScintillaBase::SCI_ENDUNDOACTION); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    QsciScintilla& editor_;
};

} // namespace

void insertTemplateAtCaret(EditorView& document, TemplateKind kind) {
    QsciScintilla& editor = *document.editor();
    if (editor.isReadOnly())
        return;
    const long caret = send(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
    const QString text =
        authoring::joinTemplate(templateLines(kind, TemplateSet::Insert), breakOf(editor));
    UndoStep step(editor);
    // Any selection is collapsed to the caret, leaving its text in place. The template goes in at
    // the caret, and the SETSEL below selects exactly the inserted bytes.
    send(editor, QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
    const long end = insertAt(editor, caret, text);
    send(editor, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(caret), end);
}

void addTemplateAtEnd(EditorView& document, TemplateKind kind) {
    QsciScintilla& editor = *document.editor();
    if (editor.isReadOnly())
        return;
    const QString text = editor.text();
    const authoring::EndAppend append =
        authoring::addAtEndOfFile(text, templateLines(kind, TemplateSet::Append), breakOf(editor));
    // keptLength counts characters of the old text, so it is converted to bytes before becoming
    // the start of the target.
    const long kept = bytePosition(text, append.keptLength);
    const QString result = text.left(append.keptLength) + append.tail;
    UndoStep step(editor);
    send(editor, QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(kept),
         send(editor, QsciScintillaBase::SCI_GETLENGTH));
    const QByteArray tail = append.tail.toUtf8();
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                         static_cast<unsigned long>(tail.size()), tail.constData());
    // append.caret indexes the new text, so it is converted against result rather than against the
    // old text.
    send(editor, QsciScintillaBase::SCI_GOTOPOS,
         static_cast<unsigned long>(bytePosition(result, append.caret)));
}

QString selectWordBeforeCaret(QsciScintilla& editor) {
    const long caret = send(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line =
        send(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long lineStart =
        send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    QString lineText = editor.text(static_cast<int>(line));
    // Line-break characters are stripped so that the column and the word search see only the
    // line's content.
    while (lineText.endsWith(u'\n') || lineText.endsWith(u'\r'))
        lineText.chop(1);
    // caret minus lineStart is a byte offset within the line; it is turned into a character column
    // here.
    const qsizetype column = workspace::indexOfUtf8Offset(lineText, caret - lineStart);
    const auto start = authoring::popupWordStart(lineText, column);
    // When there is no word, the selection collapses at the caret and an empty string is returned.
    if (!start) {
        send(editor, QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
        return {};
    }
    const long from = lineStart + bytePosition(lineText, *start);
    send(editor, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from), caret);
    // The returned word is the characters from start up to the column. With a start of 3 and a
    // column of 7, it is 4 characters.
    return lineText.mid(*start, column - *start);
}

void insertPopupTemplate(QsciScintilla& editor, TemplateKind kind) {
    if (editor.isReadOnly())
        return;
    UndoStep step(editor);
    // Replacing the selection with nothing deletes the selected text, such as the word selected
    // before the caret, inside the same undo step as the insertion.
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACESEL, "");
    const long caret = send(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
    // SCI_GETCOLUMN counts tabs expanded to the tab width, so the indentation for that column
    // follows the editor's tab settings.
    const int column = static_cast<int>(
        send(editor, QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(caret)));
    const QString indentation =
        authoring::indentationForColumn(column, editor.indentationsUseTabs(), editor.tabWidth());
    // The text goes in as written: nothing in it is a placeholder.
    const QString text = authoring::popupInsertionText(templateLines(kind, TemplateSet::Popup),
                                                       indentation, breakOf(editor));
    const QByteArray bytes = text.toUtf8();
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACESEL, bytes.constData());
}

} // namespace mw::gui
