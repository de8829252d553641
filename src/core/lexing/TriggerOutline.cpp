/*
 * Finds the lines that open match blocks in a YAML text and turns them into the nodes of the
 * triggers tree. It runs the YAML line scanner over each line in turn and feeds each line's end
 * state into the next, so a dash inside a multi-line string is not taken as an opener.
 * buildTriggerOutline falls back to a single message node when there is no text or no match block.
 * It can also reorder the nodes by case-folded caption.
 */
#include "core/lexing/TriggerOutline.h"

#include "core/lexing/Lexer.h"
#include "core/lexing/YamlLexer.h"

#include <algorithm>

namespace mw::lexing {

std::vector<MatchBlock> findMatchBlocks(QStringView text) {
    std::vector<MatchBlock> blocks;
    LineStart start;
    qsizetype pos = 0;
    int line = 0;
    while (pos < text.size()) {
        const qsizetype length = lineLengthAt(text, pos);
        const QStringView lineText = text.mid(pos, length);
        // The callback sees each scanned run, and only a FirstDash run whose text opens a match
        // block is recorded.
        start.state = scanYamlLine(lineText, start, [&](qsizetype at, qsizetype n, YamlRule rule) {
            if (rule != YamlRule::FirstDash || !isMatchBlockOpener(lineText.mid(at, n)))
                return;
            qsizetype end = length;
            while (end > at && (lineText[end - 1] == u'\n' || lineText[end - 1] == u'\r'))
                --end;
            blocks.push_back({line, pos, pos + at, lineText.mid(at, end - at).toString()});
        });
        // Only the first line starts the text; every later line continues from the carried state.
        start.atTextStart = false;
        pos += length;
        ++line;
    }
    return blocks;
}

TriggerOutline buildTriggerOutline(std::optional<QStringView> boundText, TriggerSort sort) {
    TriggerOutline outline;
    if (!boundText) {
        outline.nodes.push_back({QString::fromUtf16(kNoYamlFileNode)});
        return outline;
    }
    std::vector<MatchBlock> blocks = findMatchBlocks(*boundText);
    if (blocks.empty()) {
        outline.nodes.push_back({QString::fromUtf16(kNoTriggersNode)});
        return outline;
    }
    outline.listsMatches = true;
    outline.nodes.reserve(blocks.size());
    for (MatchBlock& block : blocks)
        outline.nodes.push_back({std::move(block.caption), block.line, block.lineStart,
                                 static_cast<int>(block.dash - block.lineStart)});
    if (sort == TriggerSort::ByName) {
        // Fold the case once per caption rather than in every comparison.
        std::vector<std::pair<QString, TriggerNode>> keyed;
        keyed.reserve(outline.nodes.size());
        for (TriggerNode& node : outline.nodes)
            keyed.emplace_back(node.caption.toCaseFolded(), std::move(node));
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            outline.nodes[i] = std::move(keyed[i].second);
    }
    return outline;
}

} // namespace mw::lexing
