#pragma once

#include "core/analysis/LintDocument.h"
#include "core/yaml/YamlDocument.h"

namespace mw::analysis {

// The rules over a loaded document's tree: the structure Espanso's reader demands, unknown
// keys, matches, variables and forms. The document must carry source marks. Adds findings and
// facts to `out`.
void lintTree(const yaml::YamlDocument& document, const LintInput& input, DocumentLint& out);

// The names of the {{name}} and {{name.field}} references of a replacement, in order (the
// part before the dot, as Espanso resolves them).
QStringList variableReferences(QStringView text);
// The names of the [[name]] fields of a form layout, in order.
QStringList formLayoutFields(QStringView text);

} // namespace mw::analysis
