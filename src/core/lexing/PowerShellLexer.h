#pragma once

#include "core/lexing/Lexer.h"

namespace mw::lexing {

namespace psstyle {
enum : quint8 {
    Default,
    Symbol,
    Number,
    String,
    StringHere,
    Comment,
    Id,
    IdKeyword,
    IdType,
    Variable,
    Cmd,
    Operator,
    VariableStd,
    Preprocessor
};
} // namespace psstyle

namespace psstate {
inline constexpr LineState kRegionMask = 0x7;
inline constexpr LineState kBlockComment = 1; // inside <# ... #>
inline constexpr LineState kHereDouble = 2;   // inside @" ... "@
inline constexpr LineState kHereSingle = 3;   // inside @' ... '@
inline constexpr LineState kDouble = 4;       // a "..." string runs on
inline constexpr LineState kSingle = 5;       // a '...' string runs on
inline constexpr int kDepthShift = 8;
inline constexpr LineState kMaxDepth = 0xFFF;
} // namespace psstate

// PowerShell scripts: #Requires lines, # and <# #> comments, strings and here-strings, variables
// (scoped, braced, standard), [type] names, numbers with size suffixes, -operators, keywords and
// cmdlets. Braces nest into fold levels, so a function's body folds from its header line. The
// state holds the open region (comment, here-string, string) and the brace depth.
class PowerShellLexer final : public Lexer {
public:
    explicit PowerShellLexer(bool dark) : dark_(dark) {}
    const LexerInfo& info() const override { return lexerInfo(LexerKind::PowerShell, dark_); }
    LineState styleLine(QStringView line, LineStart start, quint8* styles,
                        int& foldLevel) const override;

private:
    bool dark_;
};

} // namespace mw::lexing
