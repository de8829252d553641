/*
 * Reorders the keys of each match mapping in the "matches" section into a chosen order and writes
 * the section back under a header. The chosen KeyEntry list becomes a list of slots, each a key
 * name with a restyle. While the matches value is emitted, rewriteMatch builds each match's pairs
 * in slot order around the keys not in the list. reorderKeys then finds the "matches:" lines in
 * the emitted text and writes them with per-line shifts that depend on the block sequences a line
 * is nested in. With kept comments and a known section range, the source lines before and after
 * the section are copied around it unchanged.
 */
#include "core/transforms/ReorderKeys.h"

#include "core/model/MatchFile.h"
#include "core/transforms/EmittedDocument.h"
#include "core/transforms/SectionLines.h"

#include <array>
#include <functional>

namespace mw::transforms {

namespace {

using yaml::EmitPair;
using yaml::NodeKind;
using yaml::Restyle;
using yaml::YamlNode;

// The match keys of each entry, in the order they are written.
std::vector<std::string_view> entryKeys(KeyEntry entry) {
    // Word stands for three keys, so it takes three consecutive slots.
    switch (entry) {
    case KeyEntry::Label:
        return {"label"};
    case KeyEntry::Replace:
        return {"replace"};
    case KeyEntry::SearchTerms:
        return {"search_terms"};
    case KeyEntry::Word:
        return {"word", "left_word", "right_word"};
    case KeyEntry::PropagateCase:
        return {"propagate_case"};
    case KeyEntry::UppercaseStyle:
        return {"uppercase_style"};
    case KeyEntry::ForceMode:
        return {"force_mode"};
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// Label and replace become double-quoted or literal, search_terms is restyled per item, and the
// other entries lose any fixed style.
Restyle entryStyle(KeyEntry entry) {
    switch (entry) {
    case KeyEntry::Label:
    case KeyEntry::Replace:
        return Restyle::QuotedOrLiteral;
    case KeyEntry::SearchTerms:
        return Restyle::ItemsNoFixedStyle;
    default:
        return Restyle::NoFixedStyle;
    }
}

// One key of an entry with that entry's restyle; its index in the slot list is its output rank.
struct Slot {
    std::string_view key;
    Restyle style;
};

// The default order gives nine slots: label, replace, search_terms, word, left_word, right_word,
// propagate_case, uppercase_style, force_mode.
std::vector<Slot> slotsOf(const QList<KeyEntry>& order) {
    std::vector<Slot> keySlots;
    for (const KeyEntry entry : order)
        for (const std::string_view key : entryKeys(entry))
            keySlots.push_back({key, entryStyle(entry)});
    return keySlots;
}

// Returns the first slot whose key equals `name`, or -1; with the default order "left_word" gives
// 4.
int slotOf(const std::vector<Slot>& keySlots, std::string_view name, YamlNode value) {
    for (std::size_t i = 0; i < keySlots.size(); ++i)
        if (keySlots[i].key == name) {
            // A search_terms that is not a sequence is an unlisted key.
            if (name == "search_terms" && value.resolved().kind() != NodeKind::Sequence)
                return -1;
            return static_cast<int>(i);
        }
    return -1;
}

// Example for a block mapping trigger, replace, word, label, vars under the default order: trigger
// stays first, then label, replace, word, and vars last. In flow style the result is trigger,
// vars, label, replace, word. Pairs that share a slot keep their source order.
bool rewriteMatch(YamlNode match, const std::vector<Slot>& keySlots, std::vector<EmitPair>& pairs) {
    const int count = match.count();
    std::vector<int> slotOfPair(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        slotOfPair[static_cast<std::size_t>(i)] =
            slotOf(keySlots, keyName(match, i), match.valueAt(i));
    auto pairAt = [&](int i, Restyle style) {
        return EmitPair{match.keyAt(i), match.valueAt(i), style, {}, {}};
    };
    int leading = -1; // the unlisted key that stays first in a block mapping
    if (!match.isFlow())
        for (int i = 0; i < count && leading < 0; ++i)
            if (slotOfPair[static_cast<std::size_t>(i)] < 0)
                leading = i;
    if (leading >= 0)
        pairs.push_back(pairAt(leading, Restyle::AsParsed));
    auto appendUnlisted = [&] {
        for (int i = 0; i < count; ++i)
            if (slotOfPair[static_cast<std::size_t>(i)] < 0 && i != leading)
                pairs.push_back(pairAt(i, Restyle::AsParsed));
    };
    if (match.isFlow())
        appendUnlisted();
    // Scans every pair for each slot, so duplicate keys all land in their slot.
    for (std::size_t slot = 0; slot < keySlots.size(); ++slot)
        for (int i = 0; i < count; ++i)
            if (slotOfPair[static_cast<std::size_t>(i)] == static_cast<int>(slot))
                pairs.push_back(pairAt(i, keySlots[slot].style));
    if (!match.isFlow())
        appendUnlisted();
    return true;
}

// Column of the key on a line ending with ":", after any "- " in front of it.
std::size_t keyColumn(std::string_view line) {
    // Example: "  - - key:" gives 2, then skips each "- " to reach column 6.
    std::size_t column = leadingBlanks(line);
    while (line.substr(column).starts_with("- "))
        column = line.find_first_not_of(' ', column + 1);
    return column;
}

} // namespace

// Follows the declaration order of KeyEntry.
QList<KeyEntry> defaultKeyOrder() {
    return {KeyEntry::Label,    KeyEntry::Replace,       KeyEntry::SearchTerms,
            KeyEntry::Word,     KeyEntry::PropagateCase, KeyEntry::UppercaseStyle,
            KeyEntry::ForceMode};
}

QString keyEntryText(KeyEntry entry) {
    switch (entry) {
    case KeyEntry::Label:
        return QStringLiteral("label");
    case KeyEntry::Replace:
        return QStringLiteral("replace");
    case KeyEntry::SearchTerms:
        return QStringLiteral("search_terms");
    case KeyEntry::Word:
        return QStringLiteral("word/left_word/right_word");
    case KeyEntry::PropagateCase:
        return QStringLiteral("propagate_case");
    case KeyEntry::UppercaseStyle:
        return QStringLiteral("uppercase_style");
    case KeyEntry::ForceMode:
        return QStringLiteral("force_mode");
    }
    return {};
}

// Needs exactly seven texts; each is trimmed and compared case-sensitively with keyEntryText. An
// entry already taken cannot match again, so a repeated name leaves found false and gives nullopt,
// as does an unknown name.
std::optional<QList<KeyEntry>> keyOrderFromTexts(const QStringList& texts) {
    const QList<KeyEntry> all = defaultKeyOrder();
    if (texts.size() != all.size())
        return std::nullopt;
    QList<KeyEntry> order;
    for (const QString& text : texts) {
        const QString name = text.trimmed();
        bool found = false;
        for (const KeyEntry entry : all)
            if (keyEntryText(entry) == name && !order.contains(entry)) {
                order.append(entry);
                found = true;
            }
        if (!found)
            return std::nullopt;
    }
    return order;
}

TransformResult reorderKeys(const SourceFile& file, const QList<KeyEntry>& order,
                            CommentPolicy comments) {
    const bool keep = comments == CommentPolicy::Keep;
    yaml::ParseOptions options;
    options.keepMarks = keep;
    auto doc = yaml::parseYaml(file.bytes, options);
    // An unloadable file that does not mention the matches key is reported as having no matches
    // section rather than with the parser message.
    if (!doc && !mentionsMatchesKey(file.bytes))
        return std::unexpected(noMatchesSection());
    if (!doc)
        return std::unexpected(parserReport(
            {QStringLiteral("YAML parser error on loading file:"), file.path,
             QStringLiteral("Error message with line and column number:"), doc.error().message},
            QStringLiteral("YAML parser error encountered in current file")));
    const int matchesKey = model::matchesKeyIndex(*doc);
    if (matchesKey < 0)
        return std::unexpected(noMatchesSection());
    const YamlNode matches = model::matchesOf(*doc);
    // Every item is checked before anything is written; the first non-mapping aborts with its
    // 1-based number.
    for (int i = 0; i < matches.count(); ++i)
        if (matches.element(i).resolved().kind() != NodeKind::Mapping)
            return std::unexpected(TransformFailure{
                TransformFailure::Kind::Message,
                QStringLiteral("Reorder keys"),
                QStringLiteral("Item %1 of the matches section is not a mapping.\r\n"
                               "Nothing has been reordered.")
                    .arg(i + 1),
                {}});

    // Kept comments: with the section's lines known, the rest of the file is kept as it stands
    // around the rewritten section.
    std::optional<LineRange> section;
    std::optional<CommentAnchors> anchors;
    // The source range of the section is only needed when comments are kept. Without it, the
    // anchors cover the whole file (up to UINT32_MAX) instead of the section alone.
    if (keep) {
        section = rootPairLines(file.bytes, *doc, matchesKey);
        anchors.emplace(file.bytes, *doc, section ? section->first : 0,
                        section ? section->end : UINT32_MAX);
    }
    QStringList notes = {QStringLiteral("After review of this copy update original file"),
                         QStringLiteral("PLEASE NOTE THE FOLLOWING:")};
    if (!section)
        notes.append(QStringLiteral("Only the revised matches section is included"));
    notes.append(QStringLiteral("Layout of multi-line scalars may have changed"));
    if (!keep)
        notes.append(QStringLiteral("Comments preceded by # have been excluded"));
    // The header ends with a document-start marker.
    const QStringList header =
        headerLines(QStringLiteral("# Top-level keys reordered for all matches in file:"),
                    file.path, notes)
        << QStringLiteral("---");
    QString matchesLine = QStringLiteral("matches:");
    const std::vector<Slot> keySlots = slotsOf(order);
    yaml::MappingRewrite rewrite{matches,
                                 [&keySlots](YamlNode match, std::vector<EmitPair>& pairs) {
                                     return rewriteMatch(match, keySlots, pairs);
                                 }};
    // Only the matches section is written: aliases in it whose anchors lie outside it are
    // written out in full, so the section loads on its own.
    const YamlNode matchesValue = doc->root().lookup("matches");
    auto emitted = emitMatchesLines(*doc, matchesValue, &rewrite);
    if (!emitted)
        return std::unexpected(parserReport(
            {QStringLiteral("YAML parser error on loading file:"), file.path,
             QStringLiteral("Error message with line and column number:"), emitted.error()},
            QStringLiteral("YAML parser error encountered in current file")));
    const yaml::EmittedLines& emittedLines = emitted->lines;
    const auto& lines = emittedLines.lines;

    // The first non-continuation line that starts with "matches:" opens the section; if there is
    // none, start stays at lines.size() and no item lines are written.
    std::size_t start = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!emittedLines.isContinuation(i) && lines[i].starts_with("matches:")) {
            start = i;
            // Keep what follows the key on its line (an anchor, a flow sequence).
            if (lines[i].size() > 8)
                matchesLine += QString::fromUtf8(lines[i].substr(8));
            break;
        }
    // The section runs on over continuations, indented lines and dash lines at column 1, the block
    // sequence written flush with the key.
    std::size_t end = start + 1;
    while (end < lines.size() && (emittedLines.isContinuation(end) || lines[end].starts_with(' ') ||
                                  isDashLine(lines[end], 0)))
        ++end;

    PlacedComments placed;
    if (anchors && !anchors->isEmpty())
        placed = PlacedComments(*anchors, *emitted->text, emittedLines);
    const std::vector<std::string_view> sourceLines =
        section ? textLines(file.bytes) : std::vector<std::string_view>();
    OutputText out(header, emitted->text->size() + (section ? file.bytes.size() : 0));
    // Source lines before the section are copied as they stand, except that the three bytes
    // checked for at the start of the first line are dropped.
    if (section)
        for (std::uint32_t i = 0; i < section->first; ++i)
            out.add(i == 0 && sourceLines[i].starts_with("\xEF\xBB\xBF") ? sourceLines[i].substr(3)
                                                                         : sourceLines[i]);
    // Comments above "matches:" stay at column 1.
    placed.writeAbove(start, 0, out);
    const QByteArray matchesUtf8 = matchesLine.toUtf8();
    const std::string_view matchesView(matchesUtf8.constData(),
                                       static_cast<std::size_t>(matchesUtf8.size()));
    if (const std::string commented = placed.withTrailing(start, matchesView); !commented.empty())
        out.add(commented);
    else
        out.add(matchesView);
    bool wroteItems = false;
    // Not above the first match: it follows "matches:" directly.
    const std::function<void()> spacing = [&out, &wroteItems] {
        if (wroteItems && !out.lastIsEmpty())
            out.addEmpty();
    };
    // Each line moves 2 columns plus 2 for every block sequence it is nested in.
    std::vector<std::size_t> shifts(lines.size(), 0);
    std::vector<std::size_t> open; // key columns of the block sequences the line is in
    for (std::size_t i = start + 1; i < end; ++i) {
        const std::string_view line = lines[i];
        if (emittedLines.isContinuation(i)) {
            shifts[i] = shifts[static_cast<std::size_t>(emittedLines.owner[i])];
        } else {
            const std::size_t indent = leadingBlanks(line);
            const bool dash = isDashLine(line, indent);
            // A sequence stays open for lines indented past its key, or dash lines at the key's
            // column; every other sequence is closed.
            while (!open.empty() && !(indent > open.back() || (indent == open.back() && dash)))
                open.pop_back();
            // Example: "- trigger: a" at column 1 gets shift 2, with its keys at column 5. "
            // search_terms:" opens a sequence at index 2, so "  - x" gets shift 4 and its dash
            // lands at column 7, two columns right of the key.
            shifts[i] = 2 + 2 * open.size();
            // A key ending in ':' whose next line is a dash at the key's own column starts a block
            // sequence; a following continuation line rules this out.
            if (line.ends_with(':') && i + 1 < end && !emittedLines.isContinuation(i + 1)) {
                const std::size_t column = keyColumn(line);
                if (leadingBlanks(lines[i + 1]) == column && isDashLine(lines[i + 1], column))
                    open.push_back(column);
            }
            // Spacing is offered only to top-level items, so an empty line separates one match
            // from the next.
            placed.writeAbove(i, indent + shifts[i], out, indent == 0 && dash ? spacing : nullptr);
        }
        if (const std::string commented = placed.withTrailing(i, line); !commented.empty())
            out.add(commented, shifts[i]);
        else
            out.add(line, shifts[i]);
        // From here on the spacing lambda may add empty lines.
        wroteItems = true;
    }
    placed.writeEnd(out);
    // Source lines after the section are copied unchanged.
    if (section)
        for (std::uint32_t i = section->end; i < sourceLines.size(); ++i)
            out.add(sourceLines[i]);
    // A block scalar at the end keeps its final line break that way.
    return out.finish();
}

// Reads the file and keeps no comments; a read failure uses the same parser-report form as a load
// failure.
TransformResult reorderKeys(const QString& path, const QList<KeyEntry>& order) {
    auto file = readSourceFile(path);
    if (!file)
        return std::unexpected(parserReport(
            {QStringLiteral("YAML parser error on loading file:"), path,
             QStringLiteral("Error message with line and column number:"), file.error()},
            QStringLiteral("YAML parser error encountered in current file")));
    return reorderKeys(*file, order);
}

} // namespace mw::transforms
