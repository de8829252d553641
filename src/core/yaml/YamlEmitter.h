#pragma once

#include "core/yaml/YamlDocument.h"

#include <QString>
#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace mw::yaml {

// libyaml emitter settings.
struct EmitSettings {
    int indent = 2;     // 2..9
    int lineWidth = -1; // -1: no limit; 0 lets libyaml choose its default of 80 columns
    bool unicodeOutput = false;
    // Write "---" in front of the document (set it when the source had one).
    bool explicitDocumentStart = false;
    // A document whose `matches` sequence has at least this many items is written on two cores
    // (0: never). The text is the same either way.
    int twoCoresFromItems = 2000;
};

// How a node is written when a rewrite moves it.
enum class Restyle {
    AsParsed,          // every node of the subtree keeps its parsed style
    NoFixedStyle,      // a scalar: the emitter chooses (plain where it can)
    QuotedOrLiteral,   // a scalar: literal when it was literal, otherwise double-quoted
    ItemsNoFixedStyle, // a sequence: its scalar items without fixed style, the sequence's own
                       // flow or block style kept
};

// One pair of a rewritten mapping. A null `key` node stands for the plain scalar `keyText`, a
// null `value` node for the plain scalar `valueText`.
struct EmitPair {
    YamlNode key;
    YamlNode value;
    Restyle valueStyle = Restyle::AsParsed;
    std::string keyText;
    std::string valueText;
};

// Called for every element of `sequence` that is a mapping; fills `pairs` with the pairs to
// write in its place and returns true, or returns false to write the mapping as parsed.
struct MappingRewrite {
    YamlNode sequence;
    std::function<bool(YamlNode mapping, std::vector<EmitPair>& pairs)> rewrite;
};

// Writes `doc` back to YAML text (UTF-8, "\n" line breaks) through libyaml's emitter: every
// node with its anchor, tag and collection style, scalars in their parsed style unless a
// rewrite says otherwise. Comments are not part of the document and are not written.
//
// With unicodeOutput false, every scalar holding a character outside ASCII is written
// double-quoted, as libyaml does in that mode, but with the character itself rather than an
// escape sequence; characters the emitter cannot write as such (control characters, line
// separators, the byte order mark) are still escaped. The text thus reads as libyaml's ASCII
// output with its escapes turned back into characters, without touching a backslash that is
// part of a plain, single-quoted or block scalar.
//
// An alias written before its anchor (after a rewrite moved keys) is written as a copy of its
// node, so the text always loads. Iterative: document depth costs no stack.
struct EmittedYaml {
    std::string text;
    // Some scalar holds a line break or was asked for as a block scalar, so without a line
    // width limit it is the only kind of scalar that spans lines.
    bool multiLineScalars = false;
};
std::expected<EmittedYaml, QString> emitYaml(const YamlDocument& doc, const EmitSettings& settings,
                                             const MappingRewrite* rewrite = nullptr);

// Writes only `value` as the value of the one key `key` of a new block mapping, as if that were
// the whole document: aliases inside it whose anchors lie outside are written as copies.
std::expected<EmittedYaml, QString> emitYamlSection(const YamlDocument& doc,
                                                    const EmitSettings& settings,
                                                    std::string_view key, YamlNode value,
                                                    const MappingRewrite* rewrite = nullptr);

// True when the text's first line that is not blank or a comment starts a document explicitly
// ("---" or a directive).
bool hasExplicitDocumentStart(std::string_view yamlText);

} // namespace mw::yaml
