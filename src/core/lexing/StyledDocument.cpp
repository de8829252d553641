#include "core/lexing/StyledDocument.h"

#include <algorithm>

namespace mw::lexing {

namespace {

// Appends the starts of the lines that begin after `from` and before `to` (exclusive), scanning
// the text in [from, to).
void appendLineStarts(QStringView text, qsizetype from, qsizetype to,
                      std::vector<qsizetype>& starts) {
    qsizetype pos = from;
    while (pos < to) {
        const qsizetype length = lineLengthAt(text, pos);
        const qsizetype next = pos + length;
        const bool broke = length > 0 && (text[next - 1] == u'\n' || text[next - 1] == u'\r');
        if (!broke || next >= to)
            break;
        starts.push_back(next);
        pos = next;
    }
}

} // namespace

StyledDocument::StyledDocument(const Lexer& lexer, QString text) : lexer_(lexer) {
    setText(std::move(text));
}

void StyledDocument::setText(QString text) {
    text_ = std::move(text);
    Styling styling = styleText(lexer_, text_, {}, true);
    styles_ = std::move(styling.styles);
    lines_ = std::move(styling.lines);
    // Room to type in, so a keystroke does not copy a big document into a new buffer.
    const qsizetype room = text_.size() / 16 + 256;
    text_.reserve(text_.size() + room);
    styles_.reserve(styles_.size() + room);
    lineStarts_.assign(1, 0);
    appendLineStarts(text_, 0, text_.size() + 1, lineStarts_);
}

int StyledDocument::lineAt(qsizetype position) const {
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(it - lineStarts_.begin()) - 1;
}

qsizetype StyledDocument::lineEnd(int line) const {
    return line + 1 < lineCount() ? lineStart(line + 1) : text_.size();
}

LineInfo StyledDocument::styleLine(int line) {
    const qsizetype from = lineStart(line);
    const LineStart start{line > 0 ? lines_[static_cast<std::size_t>(line) - 1].endState : 0,
                          line == 0};
    LineInfo info;
    info.endState =
        lexer_.styleLine(QStringView(text_).mid(from, lineEnd(line) - from), start,
                         reinterpret_cast<quint8*>(styles_.data()) + from, info.foldLevel);
    return info;
}

StyledDocument::Restyled StyledDocument::replace(qsizetype position, qsizetype removed,
                                                 QStringView inserted) {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    removed = std::clamp<qsizetype>(removed, 0, text_.size() - position);
    const qsizetype oldEnd = position + removed;
    const qsizetype delta = inserted.size() - removed;

    // The first line that may change starts before the edit: a CR at its end may join an LF
    // the edit brings. Lines that start after the edit's end keep their text.
    const int first = lineAt(std::max<qsizetype>(position - 1, 0));
    const auto tailIt = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), oldEnd);
    const int oldTail = static_cast<int>(tailIt - lineStarts_.begin());
    const LineState stateIntoTail = lines_[static_cast<std::size_t>(oldTail) - 1].endState;

    text_.replace(position, removed, inserted.toString());
    styles_.replace(position, removed, QByteArray(inserted.size(), '\0'));

    std::vector<qsizetype> middle;
    const qsizetype middleEnd =
        oldTail < lineCount() ? lineStart(oldTail) + delta : text_.size() + 1;
    appendLineStarts(text_, lineStart(first), middleEnd, middle);
    for (auto it = tailIt; it != lineStarts_.end(); ++it)
        *it += delta;
    lineStarts_.erase(lineStarts_.begin() + first + 1, tailIt);
    lineStarts_.insert(lineStarts_.begin() + first + 1, middle.begin(), middle.end());
    const int newTail = first + 1 + static_cast<int>(middle.size());
    lines_.erase(lines_.begin() + first, lines_.begin() + oldTail);
    lines_.insert(lines_.begin() + first, static_cast<std::size_t>(newTail - first), LineInfo{});

    int line = first;
    for (; line < lineCount(); ++line) {
        const LineInfo info = styleLine(line);
        LineInfo& stored = lines_[static_cast<std::size_t>(line)];
        // Once a line past the edit ends in the state it ended in before, every line below
        // starts as before and keeps its styling.
        const LineState before = line + 1 == newTail ? stateIntoTail : stored.endState;
        const bool settled = line + 1 >= newTail && info.endState == before;
        stored = info;
        if (settled)
            break;
    }
    return {first, std::min(line, lineCount() - 1)};
}

} // namespace mw::lexing
