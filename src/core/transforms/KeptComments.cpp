/*
 * Carries a file's comments through a rewrite that emits its YAML document anew. CommentAnchors
 * finds each comment in the source, ties it to a node by position in the numbering collectMarks
 * gives, and PathFinder turns those numbers into paths of sequence indexes and mapping keys in a
 * single walk. PlacedComments parses the emitted text, follows each path with follow (falling back
 * to the deepest node still present) and files every comment under a structure line, as an
 * end-of-line comment, or at the end. The writer must call writeAbove for each structure line in
 * order and writeEnd last: writeAbove records the indentations that writeEnd reads.
 */
#include "core/transforms/KeptComments.h"

#include "core/transforms/SectionLines.h"
#include "core/transforms/SourceComments.h"
#include "core/yaml/YamlLoader.h"

#include <algorithm>
#include <map>
#include <optional>

namespace mw::transforms {

namespace {

using yaml::Mark;
using yaml::NodeKind;
using yaml::YamlNode;

// Strict order, so a comment at exactly a node's mark does not count as before it.
bool before(Mark a, Mark b) {
    return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// The start of every node of the tree in document order (each node before its members, keys
// before their values; aliases not followed), and for each node where its members end in that
// order.
void collectMarks(YamlNode node, std::vector<Mark>& marks, std::vector<std::int32_t>& ends) {
    // `at` is taken before the members are added, so ends[at] ends up one past the node's last
    // descendant. For the mapping "a: 1", marks are mapping 0, key 1, value 2, and ends are 3, 2,
    // 3.
    const std::size_t at = marks.size();
    marks.push_back(node.mark());
    ends.push_back(0);
    if (node.kind() == NodeKind::Sequence) {
        for (int i = 0; i < node.count(); ++i)
            collectMarks(node.element(i), marks, ends);
    } else if (node.kind() == NodeKind::Mapping) {
        for (int i = 0; i < node.count(); ++i) {
            collectMarks(node.keyAt(i), marks, ends);
            collectMarks(node.valueAt(i), marks, ends);
        }
    }
    ends[at] = static_cast<std::int32_t>(marks.size());
}

// The paths of the nodes numbered `wanted` (sorted, in collectMarks' order), in one walk that
// skips every subtree holding none of them.
class PathFinder {
public:
    PathFinder(const std::vector<std::int32_t>& ends, const std::vector<int>& wanted)
        : ends_(ends), wanted_(wanted) {}
    std::vector<CommentAnchors::Path> paths;

    // index_ is the collectMarks number of `node`, so this walk must visit nodes in exactly that
    // order (elements, then each key before its value). When no wanted number lies in [first,
    // end), the whole subtree is skipped by jumping index_ to end.
    void walk(YamlNode node) {
        const int first = index_;
        const int end = ends_[static_cast<std::size_t>(first)];
        if (next_ >= wanted_.size() || wanted_[next_] >= end) {
            index_ = end;
            return;
        }
        if (wanted_[next_] == first) {
            paths.push_back(path_);
            ++next_;
        }
        ++index_;
        if (node.kind() == NodeKind::Sequence) {
            for (int i = 0; i < node.count(); ++i) {
                // Sequence steps go by position only.
                path_.push_back({false, false, true, i, {}});
                walk(node.element(i));
                path_.pop_back();
            }
        } else if (node.kind() == NodeKind::Mapping) {
            // Equal key texts get occurrence numbers 0, 1, ... so duplicate keys stay apart. A key
            // that is not a scalar goes by its pair's position instead.
            std::map<std::string_view, int> seen;
            for (int i = 0; i < node.count(); ++i) {
                const YamlNode key = node.keyAt(i).resolved();
                CommentAnchors::Step step{true, false, key.kind() == NodeKind::Scalar, i, {}};
                if (step.scalarKey) {
                    step.key = std::string(key.utf8());
                    step.index = seen[key.utf8()]++;
                }
                path_.push_back(std::move(step));
                walk(node.keyAt(i));
                // The same step serves the key and then its value, so the two paths differ only in
                // `value`.
                path_.back().value = true;
                walk(node.valueAt(i));
                path_.pop_back();
            }
        }
    }

private:
    const std::vector<std::int32_t>& ends_;
    const std::vector<int>& wanted_;
    CommentAnchors::Path path_;
    std::size_t next_ = 0;
    int index_ = 0;
};

// The node at `path`, or the deepest node on the way there that the document has.
YamlNode follow(YamlNode root, const CommentAnchors::Path& path) {
    YamlNode node = root;
    for (const CommentAnchors::Step& step : path) {
        YamlNode next;
        if (!step.inMapping) {
            if (node.kind() != NodeKind::Sequence || step.index >= node.count())
                return node;
            next = node.element(step.index);
        } else {
            if (node.kind() != NodeKind::Mapping)
                return node;
            int pair = -1;
            if (!step.scalarKey) {
                pair = step.index < node.count() ? step.index : -1;
            } else {
                // `seen` only advances on a key with the step's text, because the && stops
                // earlier. With keys "a", "b", "a" and the step ("a", 1), pair 2 is chosen.
                for (int i = 0, seen = 0; i < node.count() && pair < 0; ++i) {
                    const YamlNode key = node.keyAt(i).resolved();
                    if (key.kind() == NodeKind::Scalar && key.utf8() == step.key &&
                        seen++ == step.index)
                        pair = i;
                }
            }
            if (pair < 0)
                return node;
            next = step.value ? node.valueAt(pair) : node.keyAt(pair);
        }
        node = next;
    }
    return node;
}

// The line of the explicit document start ("---" or a directive) when the document has one.
std::optional<std::uint32_t> documentStartLine(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i == 0 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        // Blank lines and comment lines before the first content do not decide the matter.
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        // Only a marker in column 1 counts; any other first content line means there is no
        // explicit start.
        if (first == 0 && (line.starts_with("---") || line.starts_with('%')))
            return static_cast<std::uint32_t>(i);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

CommentAnchors::CommentAnchors(const QByteArray& sourceUtf8, const yaml::YamlDocument& doc,
                               std::uint32_t fromLine, std::uint32_t toLine) {
    const QString sourceText = QString::fromUtf8(sourceUtf8);
    std::vector<SourceComment> found = commentsOf(sourceText, doc.blockScalars());
    // Comments outside [fromLine, toLine) are dropped; with the default bounds all of them are
    // kept.
    std::erase_if(found, [fromLine, toLine](const SourceComment& comment) {
        return comment.at.line < fromLine || comment.at.line >= toLine;
    });
    if (found.empty())
        return;

    std::vector<Mark> marks;
    std::vector<std::int32_t> ends;
    marks.reserve(doc.nodeCount());
    ends.reserve(doc.nodeCount());
    // With an empty document no marks exist, so own-line comments go to the end without a node and
    // end-of-line comments go to the document start.
    if (!doc.isEmpty())
        collectMarks(doc.root(), marks, ends);

    const std::vector<std::string_view> lines = textLines(sourceUtf8);
    const std::optional<std::uint32_t> startLine = documentStartLine(lines);
    // For end comments: the last node that begins a line indented as far as the comment.
    std::map<std::size_t, int> lastLineStartByIndent;
    // Only the first node on each line counts, and a later line with the same indentation replaces
    // the earlier entry. With "a:" at indent 0 and "  b: 1" at indent 2, an end comment in column
    // 2 takes the indentation of b's line.
    for (std::size_t k = 0; k < marks.size(); ++k)
        if (k == 0 || marks[k - 1].line != marks[k].line)
            if (marks[k].line < lines.size())
                lastLineStartByIndent[leadingBlanks(lines[marks[k].line])] = static_cast<int>(k);

    std::vector<int> nodeOfComment;
    for (const SourceComment& comment : found) {
        Anchored anchored;
        anchored.text = comment.text.toString().toStdString();
        anchored.ownLine = comment.ownLine;
        // At least one blank before the '#': in YAML a '#' directly after text is not a comment.
        anchored.gap = std::max(1, comment.gap);
        anchored.emptyAbove = comment.emptyAbove;
        anchored.emptyBelow = comment.emptyBelow;
        anchored.column = static_cast<int>(comment.at.column);
        int node = -1;
        if (startLine && comment.at.line <= *startLine) {
            anchored.place = Place::DocumentStart;
        } else if (comment.ownLine) {
            // The first node starting on a later line than the comment; the search assumes marks
            // rise with the line. The shift keeps the comment's offset from that line: column 2
            // above a line indented 4 gives -2.
            const auto next =
                std::upper_bound(marks.begin(), marks.end(), comment.at.line,
                                 [](std::uint32_t line, Mark mark) { return line < mark.line; });
            if (next == marks.end()) {
                anchored.place = Place::End;
                const auto column = lastLineStartByIndent.find(comment.at.column);
                if (column != lastLineStartByIndent.end())
                    node = column->second;
            } else {
                node = static_cast<int>(next - marks.begin());
                if (next->line < lines.size())
                    anchored.shift = static_cast<int>(comment.at.column) -
                                     static_cast<int>(leadingBlanks(lines[next->line]));
            }
        } else {
            // The last node starting before the comment's column on its line; when no node does,
            // the comment goes with the document start.
            const auto next = std::upper_bound(marks.begin(), marks.end(), comment.at,
                                               [](Mark at, Mark mark) { return before(at, mark); });
            if (next == marks.begin())
                anchored.place = Place::DocumentStart;
            else
                node = static_cast<int>(next - marks.begin()) - 1;
        }
        nodeOfComment.push_back(node);
        comments_.push_back(std::move(anchored));
    }

    // The paths of the nodes the comments name, in one more walk.
    std::vector<int> wanted;
    for (const int node : nodeOfComment)
        if (node >= 0)
            wanted.push_back(node);
    // PathFinder needs the numbers sorted and each only once.
    std::ranges::sort(wanted);
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    if (!wanted.empty()) {
        PathFinder finder(ends, wanted);
        finder.walk(doc.root());
        paths_ = std::move(finder.paths);
    }
    std::vector<int> pathOfNode(marks.size(), -1);
    // The walk meets wanted nodes in rising order, so paths_[i] belongs to wanted[i]. A comment's
    // node then becomes an index into paths_.
    for (std::size_t i = 0; i < wanted.size() && i < paths_.size(); ++i)
        pathOfNode[static_cast<std::size_t>(wanted[i])] = static_cast<int>(i);
    for (std::size_t i = 0; i < comments_.size(); ++i)
        if (nodeOfComment[i] >= 0)
            comments_[i].node = pathOfNode[static_cast<std::size_t>(nodeOfComment[i])];
}

PlacedComments::PlacedComments(const CommentAnchors& anchors, std::string_view text,
                               const yaml::EmittedLines& lines) {
    if (anchors.isEmpty())
        return;
    yaml::ParseOptions marks;
    marks.keepMarks = true;
    // The emitted text is parsed again because the new marks of the nodes are only known from the
    // rewritten text; when it does not load, nothing is placed.
    const auto doc = yaml::parseYaml(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())), marks);
    if (!doc)
        return;
    const std::size_t lineCount = lines.lines.size();
    const bool explicitStart =
        lineCount > 0 && (lines.lines[0] == "---" || lines.lines[0].starts_with("--- "));
    continues_.resize(lineCount);
    for (std::size_t i = 0; i < lineCount; ++i)
        continues_[i] = lines.isContinuation(i);
    // The structure line where a node's text begins.
    auto structureLine = [&lines, lineCount](std::size_t line) {
        while (line < lineCount && lines.isContinuation(line))
            line = static_cast<std::size_t>(lines.owner[line]);
        return line;
    };
    const YamlNode root = doc->root();
    // An empty document gives lineCount, which sends comments tied to the start to the end.
    const std::size_t firstLine = doc->isEmpty() ? lineCount : structureLine(root.mark().line);

    for (const CommentAnchors::Anchored& comment : anchors.comments_) {
        std::vector<Entry>* target = nullptr;
        std::size_t line = 0;
        YamlNode node;
        // End comments keep their source column, unless a node names a line whose written
        // indentation is used instead. writtenIndent_ gets a 0 now, and writeAbove fills in the
        // real indentation when that line is written.
        if (comment.place == CommentAnchors::Place::End) {
            Entry entry{comment.text, 0, SIZE_MAX, static_cast<std::size_t>(comment.column)};
            if (comment.node >= 0) {
                const std::size_t at = structureLine(
                    follow(root, anchors.paths_[static_cast<std::size_t>(comment.node)])
                        .mark()
                        .line);
                entry.endColumnLine = at;
                writtenIndent_[at] = 0;
            }
            if (comment.emptyAbove)
                end_.push_back({});
            end_.push_back(std::move(entry));
            if (comment.emptyBelow)
                end_.push_back({});
            continue;
        }
        if (comment.place == CommentAnchors::Place::DocumentStart) {
            // With an explicit "---", an end-of-line comment goes after it and an own-line one
            // above it; without one, both go by the root's first line.
            line = explicitStart ? 0 : firstLine;
        } else if (comment.node >= 0) {
            node = follow(root, anchors.paths_[static_cast<std::size_t>(comment.node)]);
            line = structureLine(node.mark().line);
        } else {
            line = firstLine;
        }
        // A node line past the text puts the comment at the end, at column 0 and without a shift.
        if (line >= lineCount) {
            target = &end_;
        } else if (!comment.ownLine) {
            // After the line, unless the line runs on into a scalar that is not a block scalar
            // starting there (after a block scalar's indicator a comment is still a comment).
            const bool runsOn = line + 1 < lineCount && lines.isContinuation(line + 1) &&
                                static_cast<std::size_t>(lines.owner[line + 1]) == line;
            const bool blockHeader = !node.isNull() && node.kind() == NodeKind::Scalar &&
                                     (node.scalarStyle() == yaml::ScalarStyle::Literal ||
                                      node.scalarStyle() == yaml::ScalarStyle::Folded) &&
                                     node.mark().line == line;
            const bool atDocumentStart =
                comment.place == CommentAnchors::Place::DocumentStart && explicitStart;
            const bool quoted = runsOn && !node.isNull() && node.kind() == NodeKind::Scalar &&
                                (node.scalarStyle() == yaml::ScalarStyle::SingleQuoted ||
                                 node.scalarStyle() == yaml::ScalarStyle::DoubleQuoted) &&
                                node.mark().line == line;
            if (quoted) {
                // For a quoted scalar over several lines, the comment goes after its last
                // continuation line, when that line has no comment yet.
                std::size_t last = line + 1;
                while (last + 1 < lineCount && lines.isContinuation(last + 1) &&
                       static_cast<std::size_t>(lines.owner[last + 1]) == line)
                    ++last;
                if (!trailing_.contains(last)) {
                    trailing_[last] =
                        std::string(static_cast<std::size_t>(comment.gap), ' ') + comment.text;
                    continue;
                }
            }
            // Each line takes one end-of-line comment; a second one, or one on a line that runs
            // on, falls through and is written above the line at its indentation.
            if ((!runsOn || blockHeader || atDocumentStart) && !trailing_.contains(line)) {
                trailing_[line] =
                    std::string(static_cast<std::size_t>(comment.gap), ' ') + comment.text;
                continue;
            }
        }
        if (target == nullptr)
            target = &above_[line];
        // Empty lines are kept only next to own-line comments.
        if (comment.ownLine && comment.emptyAbove)
            target->push_back({});
        target->push_back({comment.text, comment.ownLine ? comment.shift : 0});
        if (comment.ownLine && comment.emptyBelow)
            target->push_back({});
    }
}

void PlacedComments::writeEntries(const std::vector<Entry>& entries, std::size_t indent,
                                  std::size_t maxIndent, OutputText& out) const {
    for (const Entry& entry : entries) {
        // An empty entry adds one empty line, and only when the output has lines and does not
        // already end with one: runs collapse and the text never starts with one.
        if (entry.text.empty()) {
            if (out.hasLines() && !out.lastIsEmpty())
                out.addEmpty();
            continue;
        }
        // The shift is applied, then clamped to the range 0 to maxIndent: indent 4 with shift -6
        // gives 0, and shift 2 with maxIndent 4 gives 4.
        const auto shifted = std::max<std::ptrdiff_t>(
            0, static_cast<std::ptrdiff_t>(indent) + static_cast<std::ptrdiff_t>(entry.shift));
        out.add(entry.text, std::min(static_cast<std::size_t>(shifted), maxIndent));
    }
}

void PlacedComments::writeAbove(std::size_t line, std::size_t indent, OutputText& out,
                                const std::function<void()>& spacing) {
    // Right after a scalar's lines, a comment indented past the line the scalar starts on would
    // join a block scalar's text.
    const std::size_t maxIndent =
        line > 0 && line - 1 < continues_.size() && continues_[line - 1] ? lastIndent_ : SIZE_MAX;
    lastIndent_ = indent;
    // Only lines named by end comments are in the map, and they get the indentation they are
    // actually written at.
    if (auto written = writtenIndent_.find(line); written != writtenIndent_.end())
        written->second = indent;
    const auto found = above_.find(line);
    if (found == above_.end()) {
        // The rewrite's own spacing is written even when the line has no comments.
        if (spacing)
            spacing();
        return;
    }
    const std::vector<Entry>& entries = found->second;
    std::size_t closing = 0; // entries that close the block above
    // The leading entries that are empty or indented past `line` close the block above: with
    // shifts 2 and 0, the first goes above the spacing and the second below it.
    while (closing < entries.size() &&
           (entries[closing].text.empty() || entries[closing].shift > 0))
        ++closing;
    writeEntries({entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(closing)}, indent,
                 maxIndent, out);
    if (spacing)
        spacing();
    writeEntries({entries.begin() + static_cast<std::ptrdiff_t>(closing), entries.end()}, indent,
                 maxIndent, out);
}

std::string PlacedComments::withTrailing(std::size_t line, std::string_view text) const {
    const auto found = trailing_.find(line);
    // Empty means no comment: comment texts are never empty, so a joined line never is.
    if (found == trailing_.end())
        return {};
    std::string joined;
    joined.reserve(text.size() + found->second.size());
    joined.append(text);
    joined.append(found->second);
    return joined;
}

void PlacedComments::writeEnd(OutputText& out) const {
    std::size_t last = end_.size();
    // Empty lines at the very end are dropped so the text does not end in them.
    while (last > 0 && end_[last - 1].text.empty())
        --last;
    for (std::size_t i = 0; i < last; ++i) {
        const Entry& entry = end_[i];
        if (entry.text.empty()) {
            if (out.hasLines() && !out.lastIsEmpty())
                out.addEmpty();
            continue;
        }
        std::size_t indent = entry.column;
        if (entry.endColumnLine != SIZE_MAX)
            indent = writtenIndent_.at(entry.endColumnLine);
        // After a text that ends inside a scalar, a deeper comment would become part of the
        // scalar's text.
        if (!continues_.empty() && continues_.back())
            indent = std::min(indent, lastIndent_);
        out.add(entry.text, indent);
    }
}

} // namespace mw::transforms
