#pragma once

#include "core/yaml/YamlDocument.h"

namespace mw::analysis {

// The counts of file information and statistics: matches where each trigger key is present
// (whatever its value), forms and scripts.
struct MatchCounts {
    int matches = 0;
    int standard = 0;
    int multi = 0;
    int regex = 0;
    int forms = 0;
    int scripts = 0;

    int totalTriggers() const { return standard + multi + regex; }
    MatchCounts& operator+=(const MatchCounts& other);
};

MatchCounts countMatches(const yaml::YamlDocument& document);

} // namespace mw::analysis
