#pragma once

#include "core/lexing/Lexer.h"

namespace mw::lexing {

namespace batchstyle {
enum : quint8 {
    Default,
    Label,
    Comment,
    Keywords,
    Commands,
    Text,
    String,
    Symbol,
    Number,
    Var,
    ExecBlock
};
} // namespace batchstyle

// Batch files: rem and :: comments, labels and goto/call targets, variables, IP addresses,
// comparison words, the text after echo, strings, numbers, back-quoted commands, keywords and
// Windows command names. Parentheses nest into fold levels; the state is their depth.
class BatchLexer final : public Lexer {
public:
    explicit BatchLexer(bool dark) : dark_(dark) {}
    const LexerInfo& info() const override { return lexerInfo(LexerKind::Batch, dark_); }
    LineState styleLine(QStringView line, LineStart start, quint8* styles,
                        int& foldLevel) const override;

private:
    bool dark_;
};

} // namespace mw::lexing
