/*
 * Adds "word: true" or "propagate_case: true" to every match of a match file and gives the result
 * as a new tab's text. The file is parsed (with marks when comments are kept), the root key
 * holding the matches is located, and the document is emitted through a MappingRewrite that hands
 * each match to rewriteMatch. When the root is a mapping, repair writes the emitted lines, moving
 * each match's dash in and spacing the matches apart. Comments anchored before emitting are placed
 * on the emitted lines and written between them.
 */
#include "core/transforms/MatchOptions.h"

#include "core/model/MatchFile.h"
#include "core/transforms/EmittedDocument.h"

#include <functional>

namespace mw::transforms {

namespace {

using yaml::EmitPair;
using yaml::NodeKind;
using yaml::Restyle;
using yaml::YamlNode;

bool rewriteMatch(YamlNode match, MatchOption option, std::vector<EmitPair>& pairs) {
    // For word triggers, a match with "word" already is left alone, and so is a regex match
    // without "left_word" or "right_word". Case propagation is added only to matches with neither
    // "regex" nor "propagate_case".
    const bool hasRegex = match.hasKey("regex");
    bool add = false;
    if (option == MatchOption::Word)
        add = !match.hasKey("word") &&
              (!hasRegex || match.hasKey("left_word") || match.hasKey("right_word"));
    else
        add = !hasRegex && !match.hasKey("propagate_case");

    std::vector<EmitPair> replaces;
    std::vector<EmitPair> labels;
    std::vector<EmitPair> searchTerms;
    for (int i = 0; i < match.count(); ++i) {
        const std::string_view name = keyName(match, i);
        const YamlNode value = match.valueAt(i);
        // Pairs keep their source key and value and their style; only replace, label and
        // search_terms values are restyled.
        EmitPair pair{match.keyAt(i), value, Restyle::AsParsed, {}, {}};
        if (name == "replace") {
            pair.valueStyle = Restyle::QuotedOrLiteral;
            replaces.push_back(std::move(pair));
        } else if (name == "label") {
            pair.valueStyle = Restyle::QuotedOrLiteral;
            labels.push_back(std::move(pair));
        } else if (name == "search_terms" && value.resolved().kind() == NodeKind::Sequence) {
            pair.valueStyle = Restyle::ItemsNoFixedStyle;
            searchTerms.push_back(std::move(pair));
        } else {
            pairs.push_back(std::move(pair));
        }
    }
    if (add)
        pairs.push_back({{},
                         {},
                         Restyle::AsParsed,
                         option == MatchOption::Word ? "word" : "propagate_case",
                         "true"});
    // The new pair comes right after the other keys, followed by every replace, then label, then
    // search_terms pair. Keys trigger, replace, label become trigger, word, replace, label.
    for (auto* group : {&replaces, &labels, &searchTerms})
        for (EmitPair& pair : *group)
            pairs.push_back(std::move(pair));
    return true;
}

// A line in column 1 that starts a key of the root mapping: not a sequence item, a document
// marker, a directive or the value half (": ") of a key written as "? key".
bool startsRootKey(std::string_view line) {
    return !isDashLine(line, 0) && line != "---" && !line.starts_with("--- ") && line != "..." &&
           !line.starts_with("... ") && !line.starts_with('%') && line != ":" &&
           !line.starts_with(": ");
}

// Moves every match's dash from column 1 to column 3 with an empty line above it. Lines in
// column 1 are only ever top-level keys, their sequence items and document markers; the root's
// keys come in document order, so the matches section is the one under key number
// `matchesKey`, however that key is quoted, tagged or anchored.
void repair(const yaml::EmittedLines& emitted, int matchesKey, PlacedComments& placed,
            OutputText& out) {
    bool inMatches = false;
    // Counts the column-1 key lines; since root keys come in document order, reaching matchesKey
    // marks the matches section, and any later root key ends it.
    int rootKey = -1;
    // An empty line above is there already after a block scalar that keeps its trailing breaks;
    // another one would become part of its value.
    const std::function<void()> spacing = [&out] {
        if (out.hasLines() && !out.lastIsEmpty())
            out.addEmpty();
    };
    for (std::size_t i = 0; i < emitted.lines.size(); ++i) {
        std::string_view line = emitted.lines[i];
        std::string moved;
        std::size_t indent = 0;
        if (!emitted.isContinuation(i)) {
            bool spaced = false;
            if (!line.empty() && line[0] != ' ') {
                if (isDashLine(line, 0)) {
                    if (inMatches) {
                        spaced = true;
                        // All blanks after the dash become one, and the line is written with 2
                        // blanks in front. With indent 4 the match's keys then line up: "-
                        // trigger: x" becomes "  - trigger: x", its key in column 5 like a
                        // following "    replace: y". A bare "-" stays "-".
                        const std::size_t rest = line.find_first_not_of(' ', 1);
                        moved = rest == std::string_view::npos
                                    ? std::string("-")
                                    : "- " + std::string(line.substr(rest));
                        line = moved;
                        indent = 2;
                    }
                } else if (startsRootKey(line)) {
                    inMatches = ++rootKey == matchesKey;
                }
            }
            // The indentation given is the column the line actually lands in, so comments above it
            // line up with it.
            placed.writeAbove(i, indent + leadingBlanks(line), out, spaced ? spacing : nullptr);
        }
        // A line with an end-of-line comment is written in its place.
        if (const std::string commented = placed.withTrailing(i, line); !commented.empty())
            out.add(commented, indent);
        else
            out.add(line, indent);
    }
}

} // namespace

TransformResult addOptionToAllMatches(const SourceFile& file, MatchOption option,
                                      CommentPolicy comments) {
    const bool word = option == MatchOption::Word;
    const bool keep = comments == CommentPolicy::Keep;
    yaml::ParseOptions options;
    options.keepMarks = keep;
    auto doc = yaml::parseYaml(file.bytes, options);
    // When a file that does not load never mentions the matches key, the missing section is
    // reported instead of the parser error.
    if (!doc && !mentionsMatchesKey(file.bytes))
        return std::unexpected(noMatchesSection());
    if (!doc)
        return std::unexpected(parserReport(
            {QStringLiteral("YAML parser error on loading file:"), file.path,
             QStringLiteral("Error message:"), doc.error().message, QStringLiteral("---")},
            QStringLiteral("YAML parser error encountered on loading file")));
    const int matchesKey = model::matchesKeyIndex(*doc);
    if (matchesKey < 0)
        return std::unexpected(noMatchesSection());

    // Anchors and rootIsMapping are read before emitLines, which empties the document so that no
    // node of it may be used afterwards.
    std::optional<CommentAnchors> anchors;
    if (keep)
        anchors.emplace(file.bytes, *doc);
    yaml::MappingRewrite rewrite{model::matchesOf(*doc),
                                 [option](YamlNode match, std::vector<EmitPair>& pairs) {
                                     return rewriteMatch(match, option, pairs);
                                 }};
    yaml::EmitSettings settings;
    // Four-blank indentation is what repair's dash move is laid out for.
    settings.indent = 4;
    settings.lineWidth = 0;
    const bool rootIsMapping = doc->root().kind() == NodeKind::Mapping;
    auto emitted = emitLines(*doc, settings, file.bytes, &rewrite, false);
    if (!emitted)
        return std::unexpected(parserReport(
            {word ? QStringLiteral("YAML parser error on applying word triggers to file:")
                  : QStringLiteral("YAML parser error on applying case propagation to file:"),
             file.path, QStringLiteral("Error message with line and column number:"),
             emitted.error(), QStringLiteral("---")},
            word ? QStringLiteral("YAML parser error encountered on applying word triggers")
                 : QStringLiteral("YAML parser error encountered on applying case propagation")));

    QStringList notes = {QStringLiteral("After review of this copy update original file"),
                         QStringLiteral("PLEASE NOTE THE FOLLOWING:"),
                         QStringLiteral("Layout of multi-line scalars may have changed")};
    if (!keep)
        notes.append(QStringLiteral("Comments preceded by # have been excluded"));
    const QStringList header =
        headerLines(word ? QStringLiteral("# Word triggers applied to all matches in file:")
                         : QStringLiteral("# Case propagation applied to all matches in file:"),
                    file.path, notes);
    PlacedComments placed;
    // Only needed when there are comments: the lines are split again by the parser so that every
    // scalar's continuation lines are marked.
    if (anchors && !anchors->isEmpty()) {
        // With the emitter's default line width a scalar of any style may run over several
        // lines: the comments must know them.
        emitted->lines = yaml::splitEmittedLinesByParser(*emitted->text);
        placed = PlacedComments(*anchors, *emitted->text, emitted->lines);
    }
    // Reserves about the size of the emitted text.
    OutputText out(header, emitted->text->size());
    if (rootIsMapping) {
        repair(emitted->lines, matchesKey, placed, out);
    } else {
        for (std::size_t i = 0; i < emitted->lines.lines.size(); ++i) {
            const std::string_view line = emitted->lines.lines[i];
            if (!emitted->lines.isContinuation(i))
                placed.writeAbove(i, leadingBlanks(line), out);
            if (const std::string commented = placed.withTrailing(i, line); !commented.empty())
                out.add(commented);
            else
                out.add(line);
        }
    }
    // Written after every line, once writeAbove has recorded the indentations it needs.
    placed.writeEnd(out);
    return out.finish();
}

TransformResult addOptionToAllMatches(const QString& path, MatchOption option) {
    auto file = readSourceFile(path);
    // A file that cannot be read is reported in the same form as a parser error.
    if (!file)
        return std::unexpected(
            parserReport({QStringLiteral("YAML parser error on loading file:"), path,
                          QStringLiteral("Error message:"), file.error(), QStringLiteral("---")},
                         QStringLiteral("YAML parser error encountered on loading file")));
    return addOptionToAllMatches(*file, option);
}

} // namespace mw::transforms
