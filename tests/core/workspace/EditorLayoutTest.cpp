#include "core/workspace/EditorLayout.h"
#include "core/workspace/YamlIndent.h"

#include <QString>
#include <gtest/gtest.h>

namespace mw::workspace {
namespace {

TEST(EditorLayout, LineNumberBandHoldsTheLargestNumberWhole) {
    struct Case {
        int lines;
        int digits;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{999, 4}, Case{1000, 5}, Case{9999, 5},
                         Case{10000, 6}, Case{123456, 7}}) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(lineNumberDigits(c.lines), c.digits);
    }
}

TEST(EditorLayout, WrapMarginEndsTheTextJustAfterTheColumn) {
    for (const int charWidth : {8, 9, 14}) {
        SCOPED_TRACE(charWidth);
        // What is left of 2000 pixels is the text area: the margin column, the blank after it
        // and one more character fit, a third character does not.
        const int textArea = 2000 - wrapRightMargin(2000, 80 * charWidth, charWidth);
        EXPECT_GT(textArea, 82 * charWidth);
        EXPECT_LT(textArea, 83 * charWidth);
    }
    // A window narrower than the column wraps at its edge.
    EXPECT_EQ(wrapRightMargin(300, 640, 8), 0);
}

TEST(YamlIndent, NextLineStartsWhereTheNextValidKeyGoes) {
    struct Case {
        const char16_t* previous;
        int indent;
    };
    const Case cases[] = {
        {u"matches:", 2},
        {u"  - trigger: \":x\"", 4},            // under "trigger"
        {u"  -   trigger: \":x\"", 6},          // wherever the key starts
        {u"    replace: \"text\"", 4},          // a plain key keeps its column
        {u"    replace: |", 6},                 // a block scalar goes one deeper
        {u"    replace: >-", 6},                // with its indicators
        {u"    replace: |2+", 6},               //
        {u"  - replace: |", 6},                 // item and block scalar
        {u"    vars:", 6},                      // a nested mapping
        {u"      - name: time", 8},             //
        {u"  - trigger: \"a:\"", 4},            // a colon inside quotes opens nothing
        {u"  - trigger: x # ends with:", 4},    // nor one in a comment
        {u"  - trigger: x   # note", 4},        //
        {u"    replace: 'it''s |'", 4},         // nor a bar in a quoted text
        {u"    replace: a|b", 4},               // nor one inside a word
        {u"  -", 4},                            // a bare marker: its item goes under it + 2
        {u"", 0},                               //
        {u"      ", 6},                         // a blank line keeps its blanks
        {u"    # comment:", 4},                 // a comment keeps its column
        {u"- - x", 4},                          // nested sequence markers
        {u"global_vars:\r\n", 2},               // the line break is no part of it
        {u"  - triggers: [\":a\", \":b\"]", 4}, //
        {u"    label: http://example.com", 4},  // a colon inside a value
        {u"  key:   ", 4},                      // trailing blanks
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf16(c.previous);
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(yamlIndentAfter(line, 2), c.indent);
    }
    EXPECT_EQ(yamlIndentAfter(u"  - replace: |", 4), 8) << "the indent size of the settings";
}

} // namespace
} // namespace mw::workspace
