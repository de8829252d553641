#pragma once

#include "core/lexing/Lexer.h"

#include <QString>

namespace mw::lexing {

// A text kept styled by one lexer through edits. An edit restyles from the line before it and
// stops as soon as the state carried into an unchanged line is what it was before, so a
// keystroke costs a line or two, not the document. This is the same contract an editor adapter
// keeps with its per-line states; here it serves tools, previews and tests.
//
// Lines follow editors: a text has one line more than it has line breaks.
class StyledDocument {
public:
    explicit StyledDocument(const Lexer& lexer, QString text = {});

    void setText(QString text);

    // The lines whose styling was computed again by an edit, first to last.
    struct Restyled {
        int firstLine = 0;
        int lastLine = 0;
    };
    // Replaces `removed` code units at `position` by `inserted` and restyles what changed.
    Restyled replace(qsizetype position, qsizetype removed, QStringView inserted);

    const QString& text() const { return text_; }
    // One style per code unit of text().
    QByteArrayView styles() const { return styles_; }
    const std::vector<LineInfo>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lineStarts_.size()); }
    qsizetype lineStart(int line) const { return lineStarts_[static_cast<std::size_t>(line)]; }
    int lineAt(qsizetype position) const;

private:
    // Restyles line `line` from the state carried into it; returns its new info.
    LineInfo styleLine(int line);
    qsizetype lineEnd(int line) const;

    const Lexer& lexer_;
    QString text_;
    QByteArray styles_;
    std::vector<qsizetype> lineStarts_;
    std::vector<LineInfo> lines_;
};

} // namespace mw::lexing
