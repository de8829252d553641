#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace mw::yaml {

// The lines of a YAML text, each marked with whether it continues a scalar that began on an
// earlier line (a block scalar's content, the further lines of a quoted scalar). Line-based
// repairs of emitted text must leave such lines alone: a blank line, a dash or a shift inside
// them changes the value.
struct EmittedLines {
    std::vector<std::string_view> lines; // without line breaks
    // -1 for a line that holds structure; for a continuation line, the line where its scalar
    // begins.
    std::vector<std::int32_t> owner;

    bool isContinuation(std::size_t line) const { return owner[line] >= 0; }
};

// Splits `text` ("\n" line breaks, as the emitter writes them with no line width limit) into
// lines. With `findScalars` the continuation lines are read from the layout libyaml's emitter
// gives its output, in one pass; without it every line counts as structure (right for text
// whose scalars all fit on one line).
EmittedLines splitEmittedLines(std::string_view text, bool findScalars);

// The same marks found by libyaml's scanner, for any YAML text; slower.
EmittedLines splitEmittedLinesByParser(std::string_view text);

} // namespace mw::yaml
