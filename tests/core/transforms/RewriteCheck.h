#pragma once

#include "core/transforms/TransformResult.h"

#include <QString>

namespace mw::test {

// Runs every rewrite that reads a saved file through the YAML document (word, case, reorder,
// indent, flatten) on `source` and checks that each output, header aside:
// - ends with a line break;
// - loads again and holds every value of the input (aliases followed; for reorder the matches
//   section, key order aside; for word and case only the added key may be new);
// - holds no more "\U" escapes than the input.
// Word, case and reorder run only on a file with a matches section (reorder only when all its
// items are mappings). Gives one line per problem, empty when there is none.
QString checkRewrites(const transforms::SourceFile& source);

} // namespace mw::test
