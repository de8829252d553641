/*
 * Tallies a match file's matches by the trigger keys present, plus their forms and scripts, and
 * lets tallies of several files be summed.
 */
#include "core/analysis/MatchCounts.h"

#include "core/model/MatchFile.h"

namespace mw::analysis {

MatchCounts& MatchCounts::operator+=(const MatchCounts& other) {
    matches += other.matches;
    standard += other.standard;
    multi += other.multi;
    regex += other.regex;
    forms += other.forms;
    scripts += other.scripts;
    return *this;
}

// Each key is counted on its own: a match with both trigger and regex adds 1 to standard and 1 to
// regex, so totalTriggers can exceed matches.
MatchCounts countMatches(const yaml::YamlDocument& document) {
    MatchCounts counts;
    const yaml::YamlNode matches = model::matchesOf(document);
    counts.matches = matches.count();
    for (int i = 0; i < counts.matches; ++i) {
        const yaml::YamlNode match = matches.element(i);
        counts.standard += model::isPresent(match, model::keys::trigger) ? 1 : 0;
        counts.multi += model::isPresent(match, model::keys::triggers) ? 1 : 0;
        counts.regex += model::isPresent(match, model::keys::regex) ? 1 : 0;
        const model::FormsAndScripts extras = model::countFormsAndScripts(match);
        counts.forms += extras.forms;
        counts.scripts += extras.scripts;
    }
    return counts;
}

} // namespace mw::analysis
