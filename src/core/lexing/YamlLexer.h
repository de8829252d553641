#pragma once

#include "core/lexing/Lexer.h"
#include "core/lexing/YamlScanner.h"

#include <QString>

#include <vector>

namespace mw::lexing {

// Style numbers of the YAML lexers (indexes into their LexerInfo::styles).
namespace yamlstyle {
enum : quint8 {
    Default,
    Comment,
    IdKey,
    IdValue,
    IdSpecial,
    String,
    Symbol,
    Directive,
    NewDoc,
    Number,
    Timestamp,
    Handle,
    Alias,
    EnvVar,
    Char,
    Line,
    Collapsed,
    BracketsBackground,
};
} // namespace yamlstyle

// The Espanso-aware YAML lexer: the token rules of YamlScanner, then the block rules: a
// sequence item opened by "- trigger", "- triggers", "- regex", "- {trigger" or "- { trigger"
// opens a match block that runs to the next such line or the end of the text (one fold level
// deeper), and Espanso's configuration and match keys, "anchors:" and "matches:" get their own
// styles.
class YamlLexer final : public Lexer {
public:
    explicit YamlLexer(bool dark);
    const LexerInfo& info() const override;
    LineState styleLine(QStringView line, LineStart start, quint8* styles,
                        int& foldLevel) const override;

    // The style of rule `rule`'s token `token` after the keyword rules.
    quint8 tokenStyle(YamlRule rule, QStringView token) const;

private:
    bool dark_;
};

// Whether a type-8 token opens a match block.
bool isMatchBlockOpener(QStringView firstDashToken);

// A token of the YAML lexer, for tools and tests; positions count in the whole text.
struct YamlToken {
    qsizetype start = 0;
    qsizetype length = 0;
    YamlRule rule = YamlRule::None;
    int type = 0;
};
std::vector<YamlToken> yamlTokens(QStringView text);

} // namespace mw::lexing
