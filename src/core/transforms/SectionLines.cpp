/*
 * Splits text into lines and finds the source lines that belong to one pair of a block root
 * mapping. rootPairLines gives nullopt for inputs where its line counting could go astray: a
 * non-mapping or flow root, a root key not at column 1, a carriage return without a following
 * '\n', or any of three refused byte sequences. Otherwise the range runs from the pair's key line
 * up to the next key line. Trailing empty and comment-only lines are handed back to the next pair.
 */
#include "core/transforms/SectionLines.h"

#include "core/transforms/SourceComments.h"

#include <QString>
#include <algorithm>
#include <unordered_set>

namespace mw::transforms {

using yaml::NodeKind;

// Splits at '\n' and drops a '\r' before it: "a\n\nb" gives "a", "", "b"; a final break adds no
// empty line; empty input gives none.
std::vector<std::string_view> textLines(const QByteArray& utf8) {
    std::vector<std::string_view> lines;
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

std::optional<LineRange> rootPairLines(const QByteArray& utf8, const yaml::YamlDocument& doc,
                                       int pair) {
    const yaml::YamlNode root = doc.root();
    if (root.kind() != NodeKind::Mapping || root.isFlow() || pair < 0 || pair >= root.count())
        return std::nullopt;
    // Texts holding any of these three byte sequences are refused.
    if (utf8.contains("\xC2\x85") || utf8.contains("\xE2\x80\xA8") || utf8.contains("\xE2\x80\xA9"))
        return std::nullopt;
    for (qsizetype cr = utf8.indexOf('\r'); cr >= 0; cr = utf8.indexOf('\r', cr + 1))
        if (cr + 1 == utf8.size() || utf8[cr + 1] != '\n')
            return std::nullopt;
    // Every root key must start at column 1, or nullopt is returned.
    for (int i = 0; i < root.count(); ++i)
        if (root.keyAt(i).mark().column != 0)
            return std::nullopt;
    const std::vector<std::string_view> lines = textLines(utf8);
    LineRange range{root.keyAt(pair).mark().line, static_cast<std::uint32_t>(lines.size())};
    // The last pair runs to the end of the text.
    if (pair + 1 == root.count())
        return range;
    range.end = root.keyAt(pair + 1).mark().line;
    std::unordered_set<int> commentLines;
    for (const SourceComment& comment : commentsOf(QString::fromUtf8(utf8), doc.blockScalars()))
        if (comment.ownLine)
            commentLines.insert(comment.line - 1);
    while (range.end > range.first + 1) {
        const std::string_view line = lines[range.end - 1];
        const bool empty = line.find_first_not_of(" \t") == std::string_view::npos;
        if (!empty && !commentLines.contains(static_cast<int>(range.end - 1)))
            break;
        --range.end;
    }
    return range;
}

} // namespace mw::transforms
