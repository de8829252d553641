#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw::yaml {

enum class NodeKind : std::uint8_t { Null, Scalar, Sequence, Mapping, Alias };

// How a scalar was written in the file.
enum class ScalarStyle : std::uint8_t { Plain, SingleQuoted, DoubleQuoted, Literal, Folded };

// A position in the source: line from 0 and column from 0, as the YAML parser counts them.
struct Mark {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

// Where a block scalar (| or >) stands in a text: from its indicator to the end of its content,
// positions as the YAML parser counts them (lines from 0, columns in characters).
struct BlockScalarSpan {
    Mark start; // the indicator
    Mark end;   // just past the content, trailing empty lines included
    // True when a position lies on one of the content lines (after the header line): there a '#'
    // is text, not a comment.
    bool holdsContent(Mark at) const {
        return at.line > start.line &&
               (at.line < end.line || (at.line == end.line && at.column < end.column));
    }
};

class YamlDocument;

// A read-only handle to one node of a loaded document. Every operation is total: on a null
// handle, or on a node of the wrong kind, it gives null, 0 or empty text.
class YamlNode {
public:
    YamlNode() = default;

    bool isNull() const { return kind() == NodeKind::Null; }
    NodeKind kind() const;
    ScalarStyle scalarStyle() const;
    // True for a sequence or mapping written in flow style ([...] or {...}).
    bool isFlow() const;

    // The value of `key` when this is a mapping that has it (exact, case-sensitive), else null.
    YamlNode lookup(std::string_view keyUtf8) const;
    YamlNode lookup(const QString& key) const;
    YamlNode lookup(const char* keyUtf8) const { return lookup(std::string_view(keyUtf8)); }
    bool hasKey(std::string_view keyUtf8) const { return !findPair(keyUtf8).isAbsent(); }
    // Elements of a sequence, pairs of a mapping, 0 otherwise.
    int count() const;
    // Element i of a sequence; null when not a sequence or out of range.
    YamlNode element(int index) const;
    // Key and value of pair i of a mapping; null when not a mapping or out of range.
    YamlNode keyAt(int index) const;
    YamlNode valueAt(int index) const;

    // A scalar's text; an alias gives the text of its anchor's node (not copied); else empty.
    QString text() const;
    // The same as UTF-8 bytes, without conversion.
    std::string_view utf8() const;

    QString anchor() const;
    QString tag() const;
    // Where the node starts in the source; line and column 0 unless the document was parsed
    // with ParseOptions::keepMarks (an alias gives where the alias itself stands).
    Mark mark() const;
    // The same as UTF-8 bytes, without conversion; empty when the node has none.
    std::string_view anchorUtf8() const;
    std::string_view tagUtf8() const;
    // The node an alias refers to (itself for any other node).
    YamlNode resolved() const;

    bool operator==(const YamlNode& other) const = default;

private:
    friend class YamlDocument;
    YamlNode(const YamlDocument* doc, std::int32_t index) : doc_(doc), index_(index) {}
    // The node's record, or nullptr for a null handle or an index out of range.
    const auto* data() const;
    // A key node that is not present, distinguished from a present key whose value is null.
    struct PairRef {
        std::int32_t valueIndex = -2;
        bool isAbsent() const { return valueIndex == -2; }
    };
    PairRef findPair(std::string_view keyUtf8) const;

    const YamlDocument* doc_ = nullptr;
    std::int32_t index_ = -1;
};

// A YAML document tree, stored flat: nodes in one array, collection members in another and all
// scalar, anchor and tag texts in one byte arena, so loading a file costs a handful of
// allocations however many nodes it has.
class YamlDocument {
public:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Node {
        NodeKind kind = NodeKind::Null;
        ScalarStyle style = ScalarStyle::Plain;
        bool flow = false;
        Span text;   // scalar text
        Span anchor; // anchor name, for a node that defines one
        Span tag;    // explicit tag as written, resolved by the parser
        // Collections: members[first .. first+size) hold the element (sequence) or
        // key, value, key, value ... (mapping) node indices. Alias: first is the target.
        std::uint32_t first = 0;
        std::uint32_t size = 0;
    };

    // True when the file had no bytes at all, so there is no document; readers treat it as a
    // file without matches or imports.
    bool isEmpty() const { return root_ < 0; }
    YamlNode root() const { return YamlNode(this, root_); }
    std::size_t nodeCount() const { return nodes_.size(); }
    // Bytes of all scalar, anchor and tag texts: a measure of how long the text written back is.
    std::size_t textBytes() const { return arena_.size(); }
    // True when some node defines an anchor (and aliases may refer to it).
    bool hasAnchors() const { return hasAnchors_; }
    // The block scalars in text order; empty unless parsed with ParseOptions::keepMarks.
    const std::vector<BlockScalarSpan>& blockScalars() const { return blockScalars_; }

private:
    friend class YamlNode;
    friend class YamlBuilder;
    std::string_view view(Span span) const { return {arena_.data() + span.offset, span.length}; }

    std::vector<Node> nodes_;
    std::vector<std::int32_t> members_;
    // Start of each node in the source, parallel to nodes_; empty unless asked for, so readers
    // that never look at positions do not pay for them.
    std::vector<Mark> marks_;
    std::vector<BlockScalarSpan> blockScalars_;
    std::string arena_;
    std::int32_t root_ = -1;
    bool hasAnchors_ = false;
};

// The accessors every tree walk calls for each node are defined here, so they inline.

inline const auto* YamlNode::data() const {
    const YamlDocument::Node* node = nullptr;
    if (doc_ != nullptr && index_ >= 0 && static_cast<std::size_t>(index_) < doc_->nodes_.size())
        node = &doc_->nodes_[static_cast<std::size_t>(index_)];
    return node;
}

inline NodeKind YamlNode::kind() const {
    const auto* node = data();
    return node ? node->kind : NodeKind::Null;
}

inline YamlNode YamlNode::resolved() const {
    // An alias always points at a non-alias node (anchors are only set on nodes that are not
    // aliases), so one step is enough and no walk can loop.
    const auto* node = data();
    if (node == nullptr || node->kind != NodeKind::Alias)
        return *this;
    return YamlNode(doc_, static_cast<std::int32_t>(node->first));
}

inline ScalarStyle YamlNode::scalarStyle() const {
    const auto* node = data();
    return node ? node->style : ScalarStyle::Plain;
}

inline bool YamlNode::isFlow() const {
    const auto* node = data();
    return node && node->flow;
}

inline int YamlNode::count() const {
    const auto* node = data();
    if (node == nullptr)
        return 0;
    if (node->kind == NodeKind::Sequence)
        return static_cast<int>(node->size);
    return node->kind == NodeKind::Mapping ? static_cast<int>(node->size / 2) : 0;
}

inline YamlNode YamlNode::element(int index) const {
    const auto* node = data();
    if (node == nullptr || node->kind != NodeKind::Sequence || index < 0 ||
        static_cast<std::uint32_t>(index) >= node->size)
        return {};
    return YamlNode(doc_, doc_->members_[node->first + static_cast<std::uint32_t>(index)]);
}

inline YamlNode YamlNode::keyAt(int index) const {
    const auto* node = data();
    if (node == nullptr || node->kind != NodeKind::Mapping || index < 0 ||
        static_cast<std::uint32_t>(index) >= node->size / 2)
        return {};
    return YamlNode(doc_, doc_->members_[node->first + 2 * static_cast<std::uint32_t>(index)]);
}

inline YamlNode YamlNode::valueAt(int index) const {
    const auto* node = data();
    if (node == nullptr || node->kind != NodeKind::Mapping || index < 0 ||
        static_cast<std::uint32_t>(index) >= node->size / 2)
        return {};
    return YamlNode(doc_, doc_->members_[node->first + 2 * static_cast<std::uint32_t>(index) + 1]);
}

inline Mark YamlNode::mark() const {
    if (doc_ == nullptr || index_ < 0 || static_cast<std::size_t>(index_) >= doc_->marks_.size())
        return {};
    return doc_->marks_[static_cast<std::size_t>(index_)];
}

inline std::string_view YamlNode::anchorUtf8() const {
    const auto* node = data();
    return node ? doc_->view(node->anchor) : std::string_view();
}

inline std::string_view YamlNode::tagUtf8() const {
    const auto* node = data();
    return node ? doc_->view(node->tag) : std::string_view();
}

inline std::string_view YamlNode::utf8() const {
    const YamlNode target = resolved();
    const auto* node = target.data();
    if (node == nullptr || node->kind != NodeKind::Scalar)
        return {};
    return doc_->view(node->text);
}

} // namespace mw::yaml
