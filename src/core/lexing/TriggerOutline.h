#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace mw::lexing {

// A match block of a YAML text: the line a "- trigger", "- triggers", "- regex", "- {trigger" or
// "- { trigger" sequence item opens (as the YAML lexer's folding sees it, so lines inside
// multi-line strings do not count), up to the next such line.
struct MatchBlock {
    int line = 0;
    qsizetype lineStart = 0; // where the caret goes for this match
    qsizetype dash = 0;      // the opening dash
    QString caption;         // the opening line from the dash onward, without its break
};
std::vector<MatchBlock> findMatchBlocks(QStringView text);

inline constexpr char16_t kNoYamlFileNode[] = u"Open a YML file to see triggers";
inline constexpr char16_t kNoTriggersNode[] = u"No triggers in current file";

enum class TriggerSort { PerFile, ByName };

// One node of the triggers tree. A message node has no line.
struct TriggerNode {
    QString caption;
    int line = -1;
    qsizetype position = -1;
    int dashColumn = 0; // where the caret goes on the line: the match's dash
    bool isMessage() const { return line < 0; }
};

struct TriggerOutline {
    std::vector<TriggerNode> nodes;
    // True while the tree lists matches: only then does it offer its sort menu.
    bool listsMatches = false;
};

// The triggers tree for the bound document's text (none: no document bound or it is not a YAML
// document): its match blocks in document order, or sorted by caption (case ignored, document
// order among equals); a single message node when there is nothing to list.
TriggerOutline buildTriggerOutline(std::optional<QStringView> boundText, TriggerSort sort);

} // namespace mw::lexing
