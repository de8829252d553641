#include "core/workspace/EditorLayout.h"

#include <algorithm>

namespace mw::workspace {

int lineNumberDigits(int lineCount) {
    int digits = 1;
    for (int n = std::max(lineCount, 1); n >= 10; n /= 10)
        ++digits;
    // At least four, so a short document's band does not jump at its tenth and hundredth line.
    return std::max(digits, 3) + 1;
}

int wrapRightMargin(int textAreaWidth, int columnsWidth, int charWidth) {
    // The editor breaks a line only before a word whose first character still fits, and only
    // at a break it has already passed: a word ending in the margin column stays when the blank
    // after it and the next word's first character fit too. Two and a half characters beyond
    // the column hold those two and not a third.
    return std::max(0, textAreaWidth - columnsWidth - 2 * charWidth - charWidth / 2);
}

} // namespace mw::workspace
