#pragma once

#include "core/yaml/YamlDocument.h"

#include <string_view>
#include <vector>

namespace mw::yaml {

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

// Readings of a YAML text by libyaml's scanner and parser that the loaded document does not
// keep.

// The block scalars of `utf8` in text order, found by libyaml's scanner; those after a point the
// scanner cannot read past are not listed.
std::vector<BlockScalarSpan> blockScalarSpans(std::string_view utf8);

// True when `utf8` goes on past its first document ("---" starting another), which a reader of
// the first document alone would drop.
bool holdsSeveralDocuments(std::string_view utf8);

} // namespace mw::yaml
