#pragma once

#include "core/yaml/YamlDocument.h"

#include <QStringView>
#include <vector>

namespace mw::transforms {

// A comment of a YAML text, as the editor's lexer finds it.
struct SourceComment {
    QStringView text; // from the '#', trailing blanks removed; points into the scanned text
    int line = 0;     // from 1, as the editor counts lines
    // Where the YAML parser places the '#': its line (which also counts NEL, LS and PS as line
    // breaks) and its column in characters, so it compares with node marks.
    yaml::Mark at;
    bool ownLine = false;    // only blanks before it on its line
    int gap = 0;             // blanks between the text before it and the '#'
    bool emptyAbove = false; // the line above holds nothing but blanks
    bool emptyBelow = false; // the same for the line below
};

// The comments of `text` in text order. A '#' on a content line of one of `blocks`, the block
// scalars of `text` (YamlDocument::blockScalars of its document parsed with marks), is part of
// the scalar's text, though the line lexer marks it as a comment: it is not listed.
std::vector<SourceComment> commentsOf(QStringView text,
                                      const std::vector<yaml::BlockScalarSpan>& blocks);

} // namespace mw::transforms
