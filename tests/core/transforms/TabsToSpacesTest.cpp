#include "core/transforms/TabsToSpaces.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

TEST(TabsToSpaces, TabsGoToTheNextStop) {
    const struct {
        const char16_t* input;
        int tabSize;
        const char16_t* expected;
    } cases[] = {
        {u"a\tb", 4, u"a   b"},
        {u"\tx", 4, u"    x"},
        {u"abcd\te", 4, u"abcd    e"},
        {u"a\t\tb", 4, u"a       b"},
        {u"ab\tc\r\n\td", 3, u"ab c\r\n   d"},
        {u"no tabs", 4, u"no tabs"},
        {u"x\ty", 0, u"x y"},
    };
    for (const auto& c : cases) {
        const QString input = QString::fromUtf16(c.input);
        EXPECT_EQ(tabsToSpaces(input, 0, input.size(), c.tabSize), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.input).toStdString();
    }
}

TEST(TabsToSpaces, OnlyTheRangeChangesAndColumnsCountTabsBeforeIt) {
    const QString text = QStringLiteral("\ta\n\tb\tc\n\td\n");
    // The range covers the second line only: its first tab, then "b", then its second tab,
    // whose column counts the first one expanded.
    const qsizetype from = text.indexOf(u'\n') + 1;
    const qsizetype to = text.indexOf(u'\n', from);
    EXPECT_EQ(tabsToSpaces(text, from, to, 4), QStringLiteral("\ta\n    b   c\n\td\n"));
    // A range that starts after a tab still measures from the start of the line.
    EXPECT_EQ(tabsToSpaces(QStringLiteral("\tx\ty"), 2, 5, 4), QStringLiteral("\tx   y"));
}

} // namespace
} // namespace mw::transforms
