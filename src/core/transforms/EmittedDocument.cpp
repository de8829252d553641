/*
 * Helpers for writing transformed YAML as CR LF text. OutputText starts with header lines, add()
 * appends body lines with their indent, and finish() hands over the bytes with the header's
 * length. emitLines and emitMatchesLines emit a document, or its "matches" section, into a shared
 * string, split it into lines, and leave the caller's document empty. The small functions look at
 * indentation, list dashes and mapping keys.
 */
#include "core/transforms/EmittedDocument.h"

#include <algorithm>
#include <utility>

namespace mw::transforms {

// A line of only blanks, or an empty one, counts its whole length.
std::size_t leadingBlanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

// For example, "  - a" and "  -" with indent 2 are dash lines; "  -x" is not.
bool isDashLine(std::string_view line, std::size_t indent) {
    return indent < line.size() && line[indent] == '-' &&
           (indent + 1 == line.size() || line[indent + 1] == ' ');
}

OutputText::OutputText(const QStringList& header, std::size_t expectedBytes,
                       qsizetype describingLines) {
    const QByteArray head = header.join(QStringLiteral("\r\n")).toUtf8();
    // The 2 counts the CR LF that the first add() puts after the header. For example,
    // describingLines 1 with header "# a" gives 5; a count that is negative or not below the
    // header size covers all lines.
    headerBytes_ =
        describingLines < 0 || describingLines >= header.size()
            ? head.size() + 2
            : header.first(describingLines).join(QStringLiteral("\r\n")).toUtf8().size() + 2;
    out_.reserve(head.size() + static_cast<qsizetype>(expectedBytes + expectedBytes / 8));
    out_.append(head);
}

void OutputText::add(std::string_view line, std::size_t indent) {
    // The break goes before each line, so the header needs none of its own and finish() adds the
    // final one.
    out_ += "\r\n";
    lastEmpty_ = line.empty();
    ++lines_;
    // An empty line gets no indent, so it stays empty.
    if (line.empty())
        return;
    // Appending from a row of blanks; QByteArray's fill form takes a slow general path.
    static constexpr std::string_view blanks = "                ";
    for (std::size_t left = indent; left > 0;) {
        const std::size_t step = std::min(left, blanks.size());
        out_.append(blanks.data(), static_cast<qsizetype>(step));
        left -= step;
    }
    out_.append(line.data(), static_cast<qsizetype>(line.size()));
}

TransformedText OutputText::finish() {
    // out_ is moved out, so the object holds no text after this.
    out_ += "\r\n";
    return {std::move(out_), headerBytes_};
}

std::expected<EmitOutcome, QString> emitLines(yaml::YamlDocument& doc, yaml::EmitSettings settings,
                                              const QByteArray& source,
                                              const yaml::MappingRewrite* rewrite,
                                              bool findScalars) {
    // Whether the output starts with an explicit document start is taken from the source bytes,
    // overriding the passed settings.
    settings.explicitDocumentStart = yaml::hasExplicitDocumentStart(
        std::string_view(source.constData(), static_cast<std::size_t>(source.size())));
    auto emitted = yaml::emitYaml(doc, settings, rewrite);
    // The document is emptied before the result is checked, so it is empty after a failure as
    // well.
    doc = yaml::YamlDocument();
    if (!emitted)
        return std::unexpected(emitted.error());
    EmitOutcome outcome;
    outcome.text = std::make_shared<const std::string>(std::move(emitted->text));
    // Scalars are looked for only when the caller asks and the emitter reported multi-line
    // scalars.
    outcome.lines =
        yaml::splitEmittedLines(*outcome.text, findScalars && emitted->multiLineScalars);
    return outcome;
}

std::expected<EmitOutcome, QString> emitMatchesLines(yaml::YamlDocument& doc,
                                                     yaml::YamlNode matches,
                                                     const yaml::MappingRewrite* rewrite) {
    auto emitted = yaml::emitYamlSection(doc, yaml::EmitSettings{}, "matches", matches, rewrite);
    doc = yaml::YamlDocument();
    if (!emitted)
        return std::unexpected(emitted.error());
    EmitOutcome outcome;
    outcome.text = std::make_shared<const std::string>(std::move(emitted->text));
    // Here the scalar search depends only on what the emitter reported.
    outcome.lines = yaml::splitEmittedLines(*outcome.text, emitted->multiLineScalars);
    return outcome;
}

std::string_view keyName(yaml::YamlNode mapping, int index) {
    const yaml::YamlNode key = mapping.keyAt(index).resolved();
    // A key that is not a scalar gives an empty name, the same as an empty scalar key.
    return key.kind() == yaml::NodeKind::Scalar ? key.utf8() : std::string_view();
}

} // namespace mw::transforms
