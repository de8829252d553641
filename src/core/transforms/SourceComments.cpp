/*
 * Scans a YAML text line by line with the editor's YAML line scanner, carrying the scanner's state
 * from line to line, and turns each comment it marks into a SourceComment. Two line counts run
 * side by side: the editor's, one per split line, and the parser's, which also steps at NEL, LS
 * and PS inside a line, so each comment's mark compares with node marks. A second pass drops
 * comments on block scalar content lines by walking comments and block spans together.
 */
#include "core/transforms/SourceComments.h"

#include "core/lexing/Lexer.h"
#include "core/lexing/YamlScanner.h"

namespace mw::transforms {

namespace {

bool isYamlOnlyBreak(char16_t c) {
    return c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

// The slice still ends with its line break, so CR and LF count as blanks; an empty slice is blank.
bool isBlankLine(QStringView line) {
    for (const QChar c : line)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

// The parser's position of `at` in `line`, whose first character is on parser line `yamlLine`.
yaml::Mark parserMark(QStringView line, qsizetype at, std::uint32_t yamlLine) {
    // Each UTF-16 unit before `at` is one column, except the low half of a surrogate pair; a
    // YAML-only break moves to the next parser line at column 0: for "a", LS, " #" with at 3 the
    // mark is line yamlLine + 1, column 1.
    yaml::Mark mark{yamlLine, 0};
    for (qsizetype i = 0; i < at; ++i) {
        const char16_t c = line[i].unicode();
        if (isYamlOnlyBreak(c)) {
            ++mark.line;
            mark.column = 0;
        } else if (!QChar::isLowSurrogate(c)) {
            ++mark.column;
        }
    }
    return mark;
}

// Where the comment of a document start line ("--- # text") begins, or -1.
qsizetype documentStartComment(QStringView line) {
    if (!line.startsWith(u"---"))
        return -1;
    qsizetype at = 3;
    while (at < line.size() && (line[at] == u' ' || line[at] == u'\t'))
        ++at;
    // At least one blank must separate "---" and '#': "--- # x" gives 4, "---# x" gives -1.
    return at > 3 && at < line.size() && line[at] == u'#' ? at : -1;
}

} // namespace

std::vector<SourceComment> commentsOf(QStringView text,
                                      const std::vector<yaml::BlockScalarSpan>& blocks) {
    std::vector<SourceComment> comments;
    lexing::LineStart start;
    int line = 1;
    std::uint32_t yamlLine = 0;
    bool previousEmpty = false;
    for (qsizetype pos = 0; pos < text.size(); ++line) {
        const qsizetype length = lexing::lineLengthAt(text, pos);
        QStringView lineText = text.mid(pos, length);
        // A byte order mark is no text of the first line.
        const qsizetype skipped = pos == 0 && lineText.startsWith(u'\uFEFF') ? 1 : 0;
        lineText = lineText.sliced(skipped);
        const bool empty = isBlankLine(lineText);
        // A comment's emptyBelow is set only while the next line is scanned, so one on the last
        // line keeps false.
        if (!comments.empty() && comments.back().line == line - 1)
            comments.back().emptyBelow = empty;
        start.state = lexing::scanYamlLine(
            lineText, start, [&](qsizetype at, qsizetype n, lexing::YamlRule rule) {
                if (rule == lexing::YamlRule::NewDoc) {
                    // The lexer takes a document start line whole; a comment may follow it.
                    at = documentStartComment(lineText);
                    if (at < 0)
                        return;
                    // The comment runs to the line's end; the trim below drops the line break it
                    // takes in.
                    n = lineText.size() - at;
                } else if (rule != lexing::YamlRule::Comment) {
                    return;
                }
                SourceComment comment;
                comment.text = lineText.mid(at, n).trimmed();
                comment.line = line;
                comment.at = parserMark(lineText, at, yamlLine);
                // For "key:   # c" the '#' is at 7 and its blanks start at 4: gap 3, not on its
                // own line.
                qsizetype before = at;
                while (before > 0 &&
                       (lineText[before - 1] == u' ' || lineText[before - 1] == u'\t'))
                    --before;
                comment.ownLine = before == 0;
                comment.gap = static_cast<int>(at - before);
                comment.emptyAbove = previousEmpty;
                comments.push_back(comment);
            });
        start.atTextStart = false;
        previousEmpty = empty;
        // The parser line advances once per YAML-only break inside the line and once more for the
        // line's own break.
        for (const QChar c : lineText)
            if (isYamlOnlyBreak(c.unicode()))
                ++yamlLine;
        ++yamlLine;
        pos += length;
    }
    if (comments.empty() || blocks.empty())
        return comments;
    const auto before = [](yaml::Mark a, yaml::Mark b) {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    };
    std::vector<SourceComment> kept;
    kept.reserve(comments.size());
    auto block = blocks.begin();
    for (const SourceComment& comment : comments) {
        // Blocks ending at or before the comment cannot hold it or any later comment, so the
        // pointer only moves forward; this needs `blocks` in text order.
        while (block != blocks.end() && !before(comment.at, block->end))
            ++block;
        if (block == blocks.end() || !block->holdsContent(comment.at))
            kept.push_back(comment);
    }
    comments.swap(kept);
    return comments;
}

} // namespace mw::transforms
