#pragma once

#include "core/analysis/LintDocument.h"

#include <span>
#include <vector>

namespace mw::analysis {

// The rules that need every file Espanso loads together: a trigger defined twice, a trigger
// that a shorter one shadows, a {{variable}} that no file's global_vars define. Returns the
// findings for the documents at `targets` (indexes into `set`; all of them when empty), each
// in its own file; documents that did not load contribute nothing.
std::vector<LintFinding> lintFileSet(std::span<const DocumentLint* const> set,
                                     std::span<const std::size_t> targets = {});

// Espanso's default word separators: a trigger with word, left_word or right_word fires only
// next to one of these.
bool isWordSeparator(QChar c);

} // namespace mw::analysis
