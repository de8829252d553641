#pragma once

#include "core/transforms/EmittedDocument.h"

#include <QByteArray>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mw::transforms {

// What a rewrite does with the file's comments: the printed copy leaves them out (its header
// says so); a rewrite in place keeps them.
enum class CommentPolicy { Exclude, Keep };

// Keeping a file's comments through a rewrite that writes its document anew with the YAML
// emitter, which knows nothing of comments. Each comment is tied to a node of the source
// document before the rewrite and put back by the same node of the rewritten text:
// - a comment on a line of its own goes above the node that follows it (the match, key or item
//   below it), as far left or right of that node's new line as it was of its old one (so a
//   comment in the column of the match below it stays in that column, one further in stays
//   further in); those after the last node go to the end, at the indentation their column had
//   among the file's lines;
// - a comment after text on its line goes after the new line of the last node that starts
//   before it; when that node is a quoted scalar written over several lines, after its last
//   line; when the line runs on into another scalar (where the comment would become text), on
//   its own line above;
// - an empty line next to an own-line comment is kept (runs of them become one).
// Nodes are named by their path from the root (sequence index, mapping key), so a rewrite that
// reorders a mapping's keys or adds keys still finds them.
class CommentAnchors {
public:
    // The comments of `sourceUtf8` on lines [fromLine, toLine), whose document `doc` was parsed
    // with marks kept (it may be emptied or dropped afterwards).
    CommentAnchors(const QByteArray& sourceUtf8, const yaml::YamlDocument& doc,
                   std::uint32_t fromLine = 0, std::uint32_t toLine = UINT32_MAX);
    bool isEmpty() const { return comments_.empty(); }

    // A step of a node's path: an element of a sequence, or the key or value of a mapping pair
    // (by its key text and the number of equal keys before it, or by position for a key that is
    // not a scalar).
    struct Step {
        bool inMapping = false;
        bool value = false;
        bool scalarKey = true;
        int index = 0;
        std::string key;
    };
    using Path = std::vector<Step>;

    enum class Place {
        Node,          // by node `node`
        End,           // after the document; its column as the line of node `node` (if >= 0)
        DocumentStart, // before the document's explicit start ("---") or on its line
    };
    struct Anchored {
        std::string text;
        bool ownLine = false;
        int gap = 1;
        bool emptyAbove = false;
        bool emptyBelow = false;
        Place place = Place::Node;
        int node = -1; // into paths
        int column = 0;
        int shift = 0; // own-line comments by a node: column less that node's line indentation
    };

private:
    friend class PlacedComments;
    std::vector<Path> paths_;
    std::vector<Anchored> comments_;
};

// The anchored comments placed on the lines of a rewritten text, for the rewrite's writer to
// interleave with those lines as it writes them.
class PlacedComments {
public:
    PlacedComments() = default;
    // `text` is the emitted text of the rewritten document and `lines` its lines. A comment
    // whose node the text no longer has goes by that node's nearest ancestor that it has; with
    // a text that does not load, nothing is placed (and the rewrite's guard refuses the loss).
    PlacedComments(const CommentAnchors& anchors, std::string_view text,
                   const yaml::EmittedLines& lines);

    // Writes what goes above structure line `line` (own-line comments and kept empty lines) at
    // `indent` blanks, `indent` being where `line` itself is written. Call for every structure
    // line, in order. `spacing`, when set, writes the rewrite's own empty line above `line`: it
    // is called below the comments that close the block above (those indented past `line`)
    // and above the others.
    void writeAbove(std::size_t line, std::size_t indent, OutputText& out,
                    const std::function<void()>& spacing = {});
    // `line` (any line) with its end-of-line comment, or empty when it has none.
    std::string withTrailing(std::size_t line, std::string_view text) const;
    // Writes the comments that go after the last line.
    void writeEnd(OutputText& out) const;

private:
    struct Entry {
        std::string text; // empty: an empty line
        int shift = 0;    // blanks more (or fewer) than the line it is written above
        std::size_t endColumnLine = SIZE_MAX; // end comments: indent as this line, if written
        std::size_t column = 0;               // end comments without such a line
    };
    void writeEntries(const std::vector<Entry>& entries, std::size_t indent, std::size_t maxIndent,
                      OutputText& out) const;

    std::unordered_map<std::size_t, std::vector<Entry>> above_;
    std::unordered_map<std::size_t, std::string> trailing_;
    std::vector<Entry> end_;
    std::unordered_map<std::size_t, std::size_t> writtenIndent_; // of the lines end_ refers to
    // Whether each line continues a scalar (the lines' marks), for comments written after one.
    std::vector<bool> continues_;
    std::size_t lastIndent_ = 0;
};

} // namespace mw::transforms
