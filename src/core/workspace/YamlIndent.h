#pragma once

#include <QStringView>

namespace mw::workspace {

// YAML-aware indentation of a new line typed after `previousLine` (without its line break), in
// columns, so that the next key typed there is valid:
// - after a sequence item with content ("  - trigger: x") the new line starts under the item's
//   first key;
// - after a line that opens a nested block (a key ending in ":", a block scalar "|" or ">" with
//   its optional indicators) it is `indentWidth` deeper than that key;
// - otherwise it keeps the previous line's indentation.
// Comments and quoted texts are not looked into for ":" and indicators.
int yamlIndentAfter(QStringView previousLine, int indentWidth);

} // namespace mw::workspace
