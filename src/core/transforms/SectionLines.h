#pragma once

#include "core/yaml/YamlDocument.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mw::transforms {

// The lines of a text, without their line breaks (a last empty piece after a final break is not
// a line).
std::vector<std::string_view> textLines(const QByteArray& utf8);

// Lines [first, end) of a text.
struct LineRange {
    std::uint32_t first = 0;
    std::uint32_t end = 0;
};

// The lines of pair `pair` of the document's root mapping: from its key's line up to the next
// pair's key, less the empty and comment lines right above that key (they belong to it), or to
// the end of the text for the last pair. Nothing when the lines cannot be told apart: the root
// is not a block mapping with its keys in column 1, or the text holds line breaks that YAML
// counts and a line split does not (NEL, LS, PS). `doc` was parsed from `utf8` with marks.
std::optional<LineRange> rootPairLines(const QByteArray& utf8, const yaml::YamlDocument& doc,
                                       int pair);

} // namespace mw::transforms
