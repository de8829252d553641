#pragma once

#include "core/text/Lines.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>

// Putting a match template into a document's text: the three ways of the context menu and the
// template popup, as operations on text and offsets (QString indices).
namespace mw::authoring {

// The lines joined with `lineBreak`, with no break after the last one.
QString joinTemplate(const QStringList& lines, text::LineBreak lineBreak);

// "Insert from cursor": the template goes in at the caret, the selection (which stays in the
// document) collapsed first; afterwards the inserted text is selected with the caret at its end.
struct CaretInsertion {
    qsizetype at; // where the text goes in
    QString text;
    qsizetype selectionStart;
    qsizetype selectionEnd; // the caret
};
CaretInsertion insertFromCursor(qsizetype caret, const QStringList& lines,
                                text::LineBreak lineBreak);

// "Add at end of file": everything after the kept text (the document without its trailing
// characters of code 32 or less) is replaced by a line break, an empty line and the template
// lines, each followed by a line break. The caret goes to the end of the last template line.
struct EndAppend {
    qsizetype keptLength; // the text from here to the end is replaced
    QString tail;
    qsizetype caret; // in the new text
};
EndAppend addAtEndOfFile(QStringView documentText, const QStringList& lines,
                         text::LineBreak lineBreak);

// The word the template popup picks up: when the caret (a column of `line`) stands at the line
// end or before a character that is not a word character, and word characters (letters, digits,
// underscore) stand directly left of it, their start column; otherwise nothing.
std::optional<qsizetype> popupWordStart(QStringView line, qsizetype caretColumn);
bool isPopupWordCharacter(QChar c);

// The popup's insertion: every line after the first starts with `indentation` (the editor's
// indentation for the caret's column), so that the template lines up under the caret.
QString popupInsertionText(const QStringList& lines, QStringView indentation,
                           text::LineBreak lineBreak);

// The indentation that reaches `column`: blanks, or tabs then blanks when tabs are used.
QString indentationForColumn(int column, bool useTabs, int tabWidth);

// The popup's typed search: printable characters collect into a search text of at most 32
// characters, which starts over after a pause of more than 4000 ms between two keys.
class PopupSearch {
public:
    static constexpr qsizetype kMaxLength = 32;
    static constexpr qint64 kPauseMs = 4000;

    // Adds `c` typed at `nowMs` (a monotonic clock) and returns the search text.
    const QString& type(QChar c, qint64 nowMs);
    void reset() { text_.clear(); }
    const QString& text() const { return text_; }

private:
    QString text_;
    qint64 lastKeyMs_ = 0;
};

// The first row whose name begins with `search`, else the first whose description does (letter
// case ignored); nothing when none does or the search is empty.
struct PopupRow {
    QString name;
    QString description;
};
std::optional<qsizetype> popupSearchRow(std::span<const PopupRow> rows, QStringView search);

} // namespace mw::authoring
