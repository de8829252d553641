#pragma once

#include "core/transforms/TransformResult.h"

namespace mw::settings {
class IniFile;
}

namespace mw::transforms {

// How the sort groups matches (section "Yaml" of the settings file).
struct SortSettings {
    bool sortTypes = false; // group by kind, groups in the order of the positions below
    int single = 0;         // "- {trigger: "
    int basic = 1;          // "- trigger: "
    int multi = 2;          // "- triggers: "
    int regex = 3;          // "- regex: "

    static SortSettings fromIni(const settings::IniFile& ini);
};

// Sorts the matches of `text` (the editor's text) by trigger, working on the text alone: every
// match starts at a line beginning (after blanks) with "- {trigger: ", "- trigger: ",
// "- triggers: " or "- regex: " and runs to the next one, so comments above a match go with the
// match before it and sections after the matches go with the last one. The result is the
// header, "matches:" and the sorted matches, one empty line apart. `activeFolder` and
// `tabCaption` name the source in the header. Fails with "No matches section" when no line
// contains "matches:".
TransformResult sortMatches(QStringView text, const SortSettings& settings,
                            const QString& activeFolder, const QString& tabCaption);

} // namespace mw::transforms
