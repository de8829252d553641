#pragma once

#include <QtGlobal>

#include <vector>

namespace mw::lexing {

// What a lexer carries from the end of one line to the start of the next (open strings, fenced
// code, nesting depth...). Its meaning belongs to each lexer; 0 is the state at the start of a
// text. Small enough for an editor's per-line state slot (Scintilla's SCI_SETLINESTATE).
using LineState = quint32;

// Fold levels use Scintilla's encoding, so an editor adapter copies them unchanged:
// kFoldBase + depth, with kFoldHeader on a line that opens a foldable block.
inline constexpr int kFoldBase = 0x400;
inline constexpr int kFoldHeader = 0x2000;
inline constexpr int kFoldNumberMask = 0x0FFF;

struct LineInfo {
    LineState endState = 0;
    int foldLevel = kFoldBase;
    friend bool operator==(const LineInfo&, const LineInfo&) = default;
};

// A stretch of text in one style; offsets count the code units (or bytes) of the styled text.
struct StyleRun {
    qsizetype start = 0;
    qsizetype length = 0;
    int style = 0;
    friend bool operator==(const StyleRun&, const StyleRun&) = default;
};

// Where styling resumes: the state carried into the first line, and whether that line is the
// very start of the text (some rules look at the character before a token, and the first line
// has none).
struct LineStart {
    LineState state = 0;
    bool atTextStart = true;
};

} // namespace mw::lexing
