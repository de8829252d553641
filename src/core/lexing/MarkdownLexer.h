#pragma once

#include "core/lexing/Lexer.h"

namespace mw::lexing {

namespace mdstyle {
enum : quint8 {
    Default,
    Heading,
    Comment,
    QuoteBg,
    Text,
    Codeblock,
    Block,
    Link,
    Image,
    Reference,
    Footnote,
    HtmlCode,
    Bold,
    Italic,
    BoldItalic,
    Definition,
    List,
    CrossedOut,
    MarkAdded,
    MarkDeleted,
    MarkEdited,
    Symbols,
    MathBg,
    TableBg,
    FenceEdge
};
} // namespace mdstyle

namespace mdstate {
inline constexpr LineState kRegionMask = 0x3;
inline constexpr LineState kFenced = 1;      // inside a fenced code block
inline constexpr LineState kFrontMatter = 2; // inside the YAML front matter
inline constexpr LineState kHtmlComment = 3; // inside <!-- ... -->
inline constexpr LineState kTildeFence = 1u << 2;
inline constexpr int kFenceLengthShift = 3;
inline constexpr LineState kFenceLengthMask = 0xFF;
inline constexpr LineState kAfterParagraph = 1u << 11; // the line above was paragraph text
inline constexpr LineState kAfterBlank = 1u << 12;     // the line above was blank
inline constexpr LineState kAfterCode = 1u << 13;      // the line above was indented code
} // namespace mdstate

// Markdown: fenced code (carried over lines), YAML front matter at the very start, headings
// (# and underlined), emphasis, strike-through, HTML comments and tags, quotes, lists with task
// boxes, indented code, links, images, references, footnotes, definitions, tables, $math$ and
// the change marks {++ ++}, {-- --}, {~~ ~~}. Fenced code blocks and the front matter fold.
class MarkdownLexer final : public Lexer {
public:
    explicit MarkdownLexer(bool dark) : dark_(dark) {}
    const LexerInfo& info() const override { return lexerInfo(LexerKind::Markdown, dark_); }
    LineState styleLine(QStringView line, LineStart start, quint8* styles,
                        int& foldLevel) const override;

private:
    bool dark_;
};

} // namespace mw::lexing
