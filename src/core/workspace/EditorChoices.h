#pragma once

#include <QString>

namespace mw::workspace {

// Which syntax lexer colours a document.
enum class LexerKind { None, Yaml, Batch, Markdown, PowerShell };

// The lexer for a document's file name, by its extension compared exactly (with its dot,
// letter case counting). After opening, an unknown extension keeps YAML; after a save it gets
// no lexer. An untitled document is YAML.
LexerKind lexerForFile(const QString& fileName, bool afterSave);

// The six Espanso token hints: the hint for a token as the YAML lexer cuts it (compared
// lower-cased), empty when it has none.
QString tokenHint(const QString& token);
// The hint for the hint token that covers `column` (from 0) of a line, empty when none. A token
// counts only where it starts a word ("left_word:" is not "word:").
QString hintAt(const QString& lineText, qsizetype column);

// Zoom entries of the View menu, in percent; index 2 is 100 %.
inline constexpr int kZoomPercents[] = {50, 75, 100, 125, 150, 175, 200, 400};
inline constexpr int kDefaultZoomIndex = 2;

} // namespace mw::workspace
