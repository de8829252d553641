/*
 * Computes the text and offsets for putting template lines into a document, plus the popup's word
 * detection, indentation and typed search. The functions only return strings and positions, and
 * the caller applies them to the editor. PopupSearch alone keeps state: the search text and the
 * time of the last key.
 */
#include "core/authoring/TemplateEdits.h"

namespace mw::authoring {

QString joinTemplate(const QStringList& lines, text::LineBreak lineBreak) {
    return lines.join(text::lineBreakText(lineBreak));
}

CaretInsertion insertFromCursor(qsizetype caret, const QStringList& lines,
                                text::LineBreak lineBreak) {
    const QString text = joinTemplate(lines, lineBreak);
    // For caret 10 and a joined text of 25 characters, the text goes in at 10 and the selection
    // spans 10 to 35.
    return {caret, text, caret, caret + text.size()};
}

EndAppend addAtEndOfFile(QStringView documentText, const QStringList& lines,
                         text::LineBreak lineBreak) {
    qsizetype kept = documentText.size();
    // Drops trailing blanks, tabs, line breaks and other characters of code 32 or less, so the
    // tail always starts right after the last visible character.
    while (kept > 0 && documentText[kept - 1].unicode() <= 32)
        --kept;
    const QString br = text::lineBreakText(lineBreak);
    QString tail = br + br;
    for (const QString& line : lines)
        tail += line + br;
    // The end of the last template line: just before its line break.
    const qsizetype caret = kept + tail.size() - (lines.isEmpty() ? 0 : br.size());
    return {kept, tail, caret};
}

bool isPopupWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

std::optional<qsizetype> popupWordStart(QStringView line, qsizetype caretColumn) {
    if (caretColumn < 0 || caretColumn > line.size())
        return std::nullopt;
    // A caret inside a word, with a word character to its right, picks up nothing.
    if (caretColumn < line.size() && isPopupWordCharacter(line[caretColumn]))
        return std::nullopt;
    qsizetype start = caretColumn;
    while (start > 0 && isPopupWordCharacter(line[start - 1]))
        --start;
    // No word characters stand left of the caret.
    if (start == caretColumn)
        return std::nullopt;
    return start;
}

QString popupInsertionText(const QStringList& lines, QStringView indentation,
                           text::LineBreak lineBreak) {
    QString text;
    const QString br = text::lineBreakText(lineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first line gets no indentation because it goes in at the caret itself.
        if (i > 0) {
            text += br;
            text += indentation;
        }
        text += lines[i];
    }
    return text;
}

QString indentationForColumn(int column, bool useTabs, int tabWidth) {
    if (column <= 0)
        return {};
    // A tab width of zero or less falls back to blanks.
    if (!useTabs || tabWidth <= 0)
        return QString(column, u' ');
    // For column 10 and tab width 4 this gives two tabs and two blanks.
    return QString(column / tabWidth, u'\t') + QString(column % tabWidth, u' ');
}

const QString& PopupSearch::type(QChar c, qint64 nowMs) {
    // The text starts over only after a pause longer than kPauseMs; a gap of exactly 4000 ms keeps
    // it.
    if (!text_.isEmpty() && nowMs - lastKeyMs_ > kPauseMs)
        text_.clear();
    lastKeyMs_ = nowMs;
    // Past 32 characters further keys are dropped, but they still update the time of the last key.
    if (text_.size() < kMaxLength)
        text_ += c;
    return text_;
}

std::optional<qsizetype> popupSearchRow(std::span<const PopupRow> rows, QStringView search) {
    if (search.isEmpty())
        return std::nullopt;
    // Names first, so that a letter finds its template before a description that begins with it.
    for (const bool byName : {true, false})
        for (qsizetype i = 0; i < static_cast<qsizetype>(rows.size()); ++i) {
            const PopupRow& row = rows[static_cast<std::size_t>(i)];
            if ((byName ? row.name : row.description).startsWith(search, Qt::CaseInsensitive))
                return i;
        }
    return std::nullopt;
}

} // namespace mw::authoring
