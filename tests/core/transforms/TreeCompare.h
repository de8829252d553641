#pragma once

#include "core/yaml/YamlDocument.h"

#include <QString>
#include <string>

namespace mw::test {

// How two documents may differ and still mean the same to Espanso.
struct CompareRules {
    bool keyOrderMatters = true;
    // Keys a match mapping of the second document may have in addition, with the value "true".
    std::string addedMatchKey;
};

// Empty when `a` and `b` hold the same texts in the same structure (aliases followed, styles
// ignored); else where they first differ.
QString compareTrees(yaml::YamlNode a, yaml::YamlNode b, const CompareRules& rules);

} // namespace mw::test
