#include "gui/editor/EditorSearch.h"

#include <Qsci/qsciscintilla.h>

namespace mw::gui {

using Sci = QsciScintillaBase;

std::optional<workspace::FoundSpan> findInEditor(QsciScintilla* editor, const QString& text,
                                                 qsizetype from, bool backward,
                                                 bool caseSensitive) {
    const QByteArray needle = text.toUtf8();
    const auto length = static_cast<qsizetype>(editor->SendScintilla(Sci::SCI_GETLENGTH));
    if (needle.isEmpty() || from < 0 || from > length)
        return std::nullopt;
    editor->SendScintilla(Sci::SCI_SETSEARCHFLAGS, caseSensitive ? Sci::SCFIND_MATCHCASE : 0);
    // A backward target runs from its start down to its end; a match must lie inside it.
    const qsizetype start = backward ? std::min(length, from + needle.size()) : from;
    const qsizetype end = backward ? 0 : length;
    editor->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start),
                          static_cast<long>(end));
    const long found = editor->SendScintilla(
        Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(needle.size()), needle.constData());
    if (found < 0)
        return std::nullopt;
    return workspace::FoundSpan{found, editor->SendScintilla(Sci::SCI_GETTARGETEND)};
}

void selectSpan(QsciScintilla* editor, workspace::FoundSpan span) {
    editor->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(span.start),
                          static_cast<long>(span.end));
}

bool searchNext(QsciScintilla* editor, const workspace::FindOptions& options) {
    if (options.text.isEmpty())
        return false;
    const long selStart = editor->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selEnd = editor->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const long length = editor->SendScintilla(Sci::SCI_GETLENGTH);
    std::optional<workspace::FoundSpan> found;
    if (options.backward) {
        if (selStart > 0)
            found = findInEditor(editor, options.text, selStart - 1, true, options.caseSensitive);
        if (!found)
            found = findInEditor(editor, options.text, length, true, options.caseSensitive);
    } else {
        found = findInEditor(editor, options.text, selEnd, false, options.caseSensitive);
        if (!found)
            found = findInEditor(editor, options.text, 0, false, options.caseSensitive);
    }
    if (found)
        selectSpan(editor, *found);
    return found.has_value();
}

} // namespace mw::gui
