#pragma once

#include <string_view>

namespace mw::yaml {

// True when `utf8` goes on past its first document ("---" starting another), which a reader of
// the first document alone (parseYaml) would drop.
bool holdsSeveralDocuments(std::string_view utf8);

} // namespace mw::yaml
