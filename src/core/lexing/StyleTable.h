#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mw::lexing {

enum class LexerKind { Yaml, Markdown, Batch, PowerShell };

// Colours are 0xRRGGBB; these two stand for colours the theme decides.
inline constexpr int kPaperColour = -1;      // the lexer's paper (editor background)
inline constexpr int kWindowTextColour = -2; // the system's window-text colour

// What a style is for. Token styles colour text; the others configure the editor: the current
// line's background, the placeholder of a folded block, the background of matching brackets.
enum class StyleRole { Token, CurrentLine, Collapsed, BracketsBackground };

struct StyleDef {
    QString name;
    int foreground = 0x000000;
    int background = kPaperColour;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    int sizeDelta = 0;    // points added to the editor font size (headings)
    int border = -1;      // colour of a border on all four sides, -1 for none
    bool eolFill = false; // background runs to the right edge of the line
    StyleRole role = StyleRole::Token;
};

// One lexer as plain data: the GUI adapter copies it into the editor. Style numbers are the
// indexes into `styles`; style 0 is the default text.
struct LexerInfo {
    QString name;
    QStringList extensions; // without dots
    LexerKind kind = LexerKind::Yaml;
    bool dark = false;
    int paper = 0xFFFFFF;
    int text = 0x000000;
    QString fontFamily = QStringLiteral("Courier New");
    int fontPoints = 10;
    QString lineComment;
    std::vector<StyleDef> styles;

    // The index of the style named `styleName`, or -1.
    int styleIndex(const QString& styleName) const;
    // The style with that role, or -1 when the lexer has none.
    int roleStyle(StyleRole role) const;
};

const LexerInfo& lexerInfo(LexerKind kind, bool dark);

// The lexer of a file by its name's extension, compared exactly with its dot: ".yml" YAML,
// ".bat"/".cmd" batch, ".md"/".mdx" Markdown, ".ps1" PowerShell. Any other extension, or none,
// gives `otherwise` (a document keeps the YAML lexer after opening; after a save it has none).
std::optional<LexerKind> lexerKindForFileName(const QString& fileName,
                                              std::optional<LexerKind> otherwise);

} // namespace mw::lexing
