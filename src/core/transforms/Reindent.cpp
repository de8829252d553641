/*
 * Writes a parsed YAML document back line by line with new indentation under an explanatory
 * header. reindentFile parses the bytes, emits the document as lines, and gives each emitted line
 * a shift in columns. A line that continues a multi-line scalar takes the shift of the line it
 * starts on; other lines get 2 in Standard mode unless they are top-level, and 0 in Flatten mode.
 * With kept comments, CommentAnchors ties the source comments to nodes, and PlacedComments writes
 * them above or behind the emitted lines as those are visited in order.
 */
#include "core/transforms/Reindent.h"

#include "core/transforms/EmittedDocument.h"

#include <array>
#include <cstdint>
#include <functional>

namespace mw::transforms {

namespace {

// Searched for anywhere in a line, so "  - trigger: " nested under another item counts as well.
constexpr std::array<std::string_view, 4> kMatchStarts = {
    "- {trigger: ", "- trigger: ", "- triggers: ", "- regex: "};

bool holdsMatchStart(std::string_view line) {
    for (const std::string_view start : kMatchStarts)
        if (line.find(start) != std::string_view::npos)
            return true;
    return false;
}

// Document start and end markers, alone or followed by a blank; they are never shifted.
bool isDocumentMarker(std::string_view line) {
    return line == "---" || line.starts_with("--- ") || line == "..." || line.starts_with("... ");
}

// Both load and emit failures are reported in this one parser-report form.
TransformFailure failure(const QString& path, const QString& message) {
    return parserReport({QStringLiteral("YAML parser error on loading file:"), path,
                         QStringLiteral("Error message with line and column number:"), message,
                         QStringLiteral("---")},
                        QStringLiteral("YAML parser error encountered on file indentation"));
}

} // namespace

TransformResult reindentFile(const SourceFile& file, IndentMode mode, CommentPolicy comments) {
    const bool keep = comments == CommentPolicy::Keep;
    yaml::ParseOptions options;
    // Node positions are only needed to anchor kept comments.
    options.keepMarks = keep;
    auto doc = yaml::parseYaml(file.bytes, options);
    if (!doc)
        return std::unexpected(failure(file.path, doc.error().message));
    std::optional<CommentAnchors> anchors;
    if (keep)
        anchors.emplace(file.bytes, *doc);
    auto emitted = emitLines(*doc, yaml::EmitSettings{}, file.bytes, nullptr, true);
    if (!emitted)
        return std::unexpected(failure(file.path, emitted.error()));
    const yaml::EmittedLines& emittedLines = emitted->lines;
    const auto& lines = emittedLines.lines;
    PlacedComments placed;
    // Left empty when nothing is kept; then withTrailing gives an empty string and the emitted
    // line is written unchanged.
    if (anchors && !anchors->isEmpty())
        placed = PlacedComments(*anchors, *emitted->text, emittedLines);

    // Shifts are only ever 0 or 2 here, so a byte per line is enough.
    std::vector<std::uint8_t> shifts(lines.size(), 0);
    const bool standard = mode == IndentMode::Standard;
    QStringList notes = {QStringLiteral("After review of this copy update original file"),
                         QStringLiteral("PLEASE NOTE THE FOLLOWING:"),
                         QStringLiteral("Layout of multi-line scalars may have changed")};
    if (!keep)
        notes.append(QStringLiteral("Comments preceded by # have been excluded"));
    const QStringList header =
        headerLines(standard ? QStringLiteral("# Standard indentation applied to file:")
                             : QStringLiteral("# Maximum indentation applied to file:"),
                    file.path, notes);
    OutputText out(header, emitted->text->size());
    // Never stacks a second empty line onto one already written.
    const std::function<void()> spacing = [&out] {
        if (!out.hasLines() || !out.lastIsEmpty())
            out.addEmpty();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // A key too long for the simple form is written "? key" / ": value": the node after the
        // indicator moves with the lines under it, so two blanks go after the indicator.
        bool explicitEntry = false;
        if (emittedLines.isContinuation(i)) {
            // A scalar's further lines move with the line it starts on.
            shifts[i] = shifts[static_cast<std::size_t>(emittedLines.owner[i])];
        } else {
            // "-" opens a sequence item only before a blank or the line end; "-02" is a key.
            const bool item = line.starts_with("- ") || line == "-";
            // Example in Standard mode: "matches:" is top-level and stays, while "- trigger: a" at
            // column 1 is an item, gets shift 2 and becomes "  - trigger: a".
            const bool topLevel =
                line.empty() || isDocumentMarker(line) || (line[0] != ' ' && !item);
            shifts[i] = mode == IndentMode::Standard && !topLevel ? 2 : 0;
            // Only a line starting with the indicator at column 1 qualifies; its shift of 2 is
            // inherited by its continuation lines and used for comment placement, while the
            // indicator itself stays put.
            explicitEntry = standard && (line.starts_with("? ") || line.starts_with(": "));
            if (explicitEntry)
                shifts[i] = 2;
            // Not above a line of a scalar: the empty line would become part of its value.
            const bool spaced = !line.empty() && holdsMatchStart(line);
            // Comments above the line are aligned with the line's final column.
            placed.writeAbove(i, leadingBlanks(line) + shifts[i], out, spaced ? spacing : nullptr);
        }
        const std::string commented = placed.withTrailing(i, line);
        const std::string_view text = commented.empty() ? line : std::string_view(commented);
        // "? key" becomes "?   key": the content moves two columns, matching its continuation
        // lines.
        if (explicitEntry)
            out.add(std::string(text.substr(0, 2)) + "  " + std::string(text.substr(2)));
        else
            out.add(text, shifts[i]);
    }
    // Writes the placed comments that remain after the last line.
    placed.writeEnd(out);
    return out.finish();
}

// Reads the file and keeps no comments; a read failure is reported like a parse failure.
TransformResult reindentFile(const QString& path, IndentMode mode) {
    auto file = readSourceFile(path);
    if (!file)
        return std::unexpected(failure(path, file.error()));
    return reindentFile(*file, mode);
}

} // namespace mw::transforms
