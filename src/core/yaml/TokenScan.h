#pragma once

#include "core/yaml/YamlDocument.h"

#include <string_view>
#include <vector>

namespace mw::yaml {

// The block scalars of `utf8` in text order, found by libyaml's scanner; those after a point the
// scanner cannot read past are not listed.
std::vector<BlockScalarSpan> blockScalarSpans(std::string_view utf8);

// True when `utf8` goes on past its first document ("---" starting another), which a reader of
// the first document alone would drop.
bool holdsSeveralDocuments(std::string_view utf8);

} // namespace mw::yaml
