#pragma once

#include "core/transforms/TransformResult.h"
#include "core/yaml/EmittedLines.h"
#include "core/yaml/YamlEmitter.h"
#include "core/yaml/YamlLoader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw::transforms {

// Shared steps of the transforms that rewrite a saved file through the YAML document.

std::size_t leadingBlanks(std::string_view line);
// A sequence item's line: "-" followed by a blank or nothing (not "---").
bool isDashLine(std::string_view line, std::size_t indent);

// The new tab's text as it is built: the header lines, then the added lines, CR LF between them.
// One buffer for the whole text: rewritten files run to hundreds of thousands of lines. The
// first `describingLines` lines of `header` (all when negative) describe the copy and are no
// part of the rewritten file (TransformedText::headerBytes).
class OutputText {
public:
    OutputText(const QStringList& header, std::size_t expectedBytes,
               qsizetype describingLines = -1);
    // Adds `line` with `indent` blanks in front of it (none in front of an empty line).
    void add(std::string_view line, std::size_t indent = 0);
    void addEmpty() { add({}); }
    bool hasLines() const { return lines_ > 0; }
    bool lastIsEmpty() const { return lastEmpty_; }
    // The text, its last line ended by a line break like every other.
    TransformedText finish();

private:
    QByteArray out_;
    qsizetype headerBytes_ = 0;
    std::size_t lines_ = 0;
    bool lastEmpty_ = false;
};

// Emits `doc` with `settings` (the explicit document start taken from `source`) and splits the
// result into lines, marking scalar continuation lines when `findScalars`. The document is
// emptied once written, before the lines are made, so that they reuse its memory: no node of it
// may be used afterwards.
struct EmitOutcome {
    std::shared_ptr<const std::string> text; // owns the bytes `lines` point into
    yaml::EmittedLines lines;
};
std::expected<EmitOutcome, QString> emitLines(yaml::YamlDocument& doc, yaml::EmitSettings settings,
                                              const QByteArray& source,
                                              const yaml::MappingRewrite* rewrite,
                                              bool findScalars);
// The same for the document's `matches` value alone, written under a "matches:" line.
std::expected<EmitOutcome, QString> emitMatchesLines(yaml::YamlDocument& doc,
                                                     yaml::YamlNode matches,
                                                     const yaml::MappingRewrite* rewrite);

// The key text of pair `index` of a mapping; empty for a key that is not a scalar.
std::string_view keyName(yaml::YamlNode mapping, int index);

} // namespace mw::transforms
