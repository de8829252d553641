/*
 * Connects core's string-based search and replace to a QScintilla control, which counts positions
 * in UTF-8 bytes. Each public function builds an EditorText, a snapshot of the document's text
 * that converts between string indexes and byte positions. It runs workspace::findText or
 * replaceAll on that string, turns the spans found back into byte positions and selects them.
 * Replacements go through EditorText::apply, which changes the control and the snapshot together,
 * so later searches in the same call see the text as edited.
 */
#include "gui/editor/EditorSearch.h"

#include "core/workspace/Utf8Offsets.h"
#include "gui/shell/Prompts.h"

#include <Qsci/qsciscintilla.h>

namespace mw::gui {

using Sci = QsciScintillaBase;
using workspace::FindOptions;
using workspace::FoundSpan;

namespace {

// The editor's text as a string, with the conversions between its indexes and the control's
// byte positions.
struct EditorText {
    QsciScintilla* editor;
    QString text;

    // The text is read once, here; only changes made through apply keep it matching the control.
    explicit EditorText(QsciScintilla* e) : editor(e), text(e->text()) {}
    // Example: "é" is two UTF-8 bytes but one QString unit, so in "éa" byte position 2 is index 1.
    qsizetype indexAt(long position) const { return workspace::indexOfUtf8Offset(text, position); }
    long positionOf(qsizetype index) const {
        return static_cast<long>(workspace::utf8OffsetOf(text, index));
    }
    FoundSpan positions(FoundSpan span) const {
        return {positionOf(span.start), positionOf(span.end)};
    }
    long selectionStart() const { return editor->SendScintilla(Sci::SCI_GETSELECTIONSTART); }
    long selectionEnd() const { return editor->SendScintilla(Sci::SCI_GETSELECTIONEND); }

    // Puts `replaced` into the editor as one undoable step and into the string.
    void apply(const workspace::ReplacedText& replaced) {
        // The indexes in `replaced` refer to the text before the change, so they are converted
        // before the string is altered.
        const FoundSpan span = positions({replaced.start, replaced.end});
        const QByteArray bytes = replaced.text.toUtf8();
        // Begin and end undo action wrap the target replacement so that Undo reverts it in a
        // single step.
        editor->SendScintilla(Sci::SCI_BEGINUNDOACTION);
        editor->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(span.start),
                              static_cast<long>(span.end));
        editor->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                              bytes.constData());
        editor->SendScintilla(Sci::SCI_ENDUNDOACTION);
        // The string follows the control, so positionOf on later spans uses the edited text.
        text.replace(replaced.start, replaced.end - replaced.start, replaced.text);
    }
};

// Where a replacement reaches, as string indexes: from the selection's start to the end, from
// the start to the selection's end when searching backward, or the whole document.
FoundSpan replaceScope(const EditorText& t, const FindOptions& options) {
    // Not from the caret: the scope is the whole string.
    if (!options.fromCaret)
        return {0, t.text.size()};
    if (options.backward)
        return {0, t.indexAt(t.selectionEnd())};
    return {t.indexAt(t.selectionStart()), t.text.size()};
}

void selectFound(const EditorText& t, FoundSpan span) {
    selectSpan(t.editor, t.positions(span));
}

} // namespace

std::optional<FoundSpan> findInEditor(QsciScintilla* editor, const QString& text, qsizetype from,
                                      bool backward, workspace::MatchRules rules) {
    const EditorText t(editor);
    // `from` is a byte position, checked against the control's length before it is converted to an
    // index.
    if (from < 0 || from > editor->SendScintilla(Sci::SCI_GETLENGTH))
        return std::nullopt;
    const auto found =
        workspace::findText(t.text, text, t.indexAt(static_cast<long>(from)), backward, rules);
    if (!found)
        return std::nullopt;
    return t.positions(*found);
}

void selectSpan(QsciScintilla* editor, FoundSpan span) {
    editor->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(span.start),
                          static_cast<long>(span.end));
}

bool searchNext(QsciScintilla* editor, const FindOptions& options) {
    if (options.text.isEmpty())
        return false;
    const EditorText t(editor);
    const auto rules = options.rules();
    std::optional<FoundSpan> found;
    if (options.backward) {
        // Backward, the search starts one index before the selection, so the match that is
        // selected now is not found again; at index 0 it goes straight to the wrap-around search
        // from the end.
        const qsizetype start = t.indexAt(t.selectionStart());
        if (start > 0)
            found = workspace::findText(t.text, options.text, start - 1, true, rules);
        if (!found)
            found = workspace::findText(t.text, options.text, t.text.size(), true, rules);
    } else {
        // Forward, the search starts at the selection's end and, failing that, wraps to the start
        // of the document.
        found =
            workspace::findText(t.text, options.text, t.indexAt(t.selectionEnd()), false, rules);
        if (!found)
            found = workspace::findText(t.text, options.text, 0, false, rules);
    }
    if (found)
        selectFound(t, *found);
    return found.has_value();
}

bool findFromOrigin(QsciScintilla* editor, const FindOptions& options) {
    // From the caret this wraps like "Search next"; from the origin there is a single search with
    // no wrap.
    if (options.fromCaret)
        return searchNext(editor, options);
    if (options.text.isEmpty())
        return false;
    const EditorText t(editor);
    const auto found =
        workspace::findText(t.text, options.text, options.backward ? t.text.size() : 0,
                            options.backward, options.rules());
    if (found)
        selectFound(t, *found);
    return found.has_value();
}

qsizetype replaceAllInEditor(QsciScintilla* editor, const FindOptions& options) {
    // Empty find text or a read-only editor changes nothing and reports 0.
    if (options.text.isEmpty() || editor->isReadOnly())
        return 0;
    EditorText t(editor);
    const FoundSpan scope = replaceScope(t, options);
    const workspace::ReplacedText replaced = workspace::replaceAll(
        t.text, options.text, options.replacement, options.rules(), scope.start, scope.end);
    if (replaced.count == 0)
        return 0;
    // The caret keeps its place in the text around the change, and the view stays.
    const FoundSpan changed = t.positions({replaced.start, replaced.end});
    const long caret = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const int firstVisible = editor->firstVisibleLine();
    t.apply(replaced);
    // Worked example: old bytes 10 to 20 replaced by 4 bytes gives a new end of 14 and grown = -6.
    // A caret at 25 moves to 19, a caret at 15 inside the change goes to 10, and a caret at 5
    // stays.
    const long grown = t.positionOf(replaced.start + replaced.text.size()) - changed.end;
    const long newCaret = caret < changed.start  ? caret
                          : caret >= changed.end ? caret + grown
                                                 : changed.start;
    editor->SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(newCaret));
    // Replacing the target can scroll the view, so the first visible line is put back.
    editor->setFirstVisibleLine(firstVisible);
    return replaced.count;
}

qsizetype replaceEachInEditor(QsciScintilla* editor, const FindOptions& options, Prompts& prompts) {
    if (options.text.isEmpty() || editor->isReadOnly())
        return 0;
    EditorText t(editor);
    FoundSpan scope = replaceScope(t, options);
    const auto rules = options.rules();
    const qsizetype length = options.text.size();
    // Change in string length made by each single replacement, used to move the scope's end.
    const qsizetype grown = options.replacement.size() - length;
    qsizetype at = options.backward ? scope.end : scope.start;
    qsizetype count = 0;
    for (;;) {
        std::optional<FoundSpan> found;
        if (!options.backward)
            found = workspace::findText(t.text, options.text, at, false, rules);
        else if (at - length >= scope.start)
            found = workspace::findText(t.text, options.text, at - length, true, rules);
        // Matches that reach past either end of the scope end the loop, like finding none.
        if (!found || found->end > scope.end || found->start < scope.start)
            break;
        selectFound(t, *found);
        const PromptButton answer =
            prompts.message(QStringLiteral("Replace"),
                            QStringLiteral("Replace this occurrence of \"%1\"?").arg(options.text),
                            PromptIcon::Question, Yes | No | All | Cancel, Yes);
        if (answer == Cancel)
            break;
        if (answer == No) {
            // No: the next search starts past this match, after it forward or at its start
            // backward.
            at = options.backward ? found->start : found->end;
            continue;
        }
        if (answer == All) {
            // The rest in one step: from this match on in the search direction.
            const auto rest = options.backward
                                  ? workspace::replaceAll(t.text, options.text, options.replacement,
                                                          rules, scope.start, found->end)
                                  : workspace::replaceAll(t.text, options.text, options.replacement,
                                                          rules, found->start, scope.end);
            t.apply(rest);
            count += rest.count;
            break;
        }
        t.apply({found->start, found->end, options.replacement, 1});
        ++count;
        // The scope's end moves with the text, so matches that were inside it before the
        // replacement still are.
        scope.end += grown;
        // Forward, the search goes on after the inserted text, so a replacement containing the
        // find text is not matched again.
        at = options.backward ? found->start : found->start + options.replacement.size();
        const long after = t.positionOf(found->start + options.replacement.size());
        // If no further match is found, the caret is left just after the last replacement.
        editor->SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(after));
    }
    return count;
}

} // namespace mw::gui
