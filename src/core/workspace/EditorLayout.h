#pragma once

namespace mw::workspace {

// The line-number band shows every number of a document whole: the width of this many digits
// (one more than the largest number has, for the band's own padding).
int lineNumberDigits(int lineCount);

// Wrapping at the right margin: the editor's right text margin, in pixels, for a text area in
// which a word that ends in the margin column stays on its line and a word that goes past it
// goes down. `columnsWidth` is the width of the margin column's characters, `charWidth` that of
// one character; `textAreaWidth` is the editor's width left of its scroll bar, less the gutter
// bands and the left text margin. Never negative: a window narrower than the column wraps at its
// edge.
int wrapRightMargin(int textAreaWidth, int columnsWidth, int charWidth);

} // namespace mw::workspace
