/*
 * Checks the incremental search, which grows its text one typed piece at a time, asks a supplied
 * finder for a span, and keeps each step's match so backspace can return to it.
 */
#include "core/workspace/IncrementalSearch.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using mw::workspace::FoundSpan;
using mw::workspace::IncrementalSearch;

namespace {

// A finder over a fixed document that ignores case and returns the span [at, at + length); a
// backward search takes the last start at or before from.
mw::workspace::SpanFinder finderOver(const QString& document) {
    return
        [document](const QString& text, qsizetype from, bool backward) -> std::optional<FoundSpan> {
            const qsizetype at = backward ? document.lastIndexOf(text, from, Qt::CaseInsensitive)
                                          : document.indexOf(text, from, Qt::CaseInsensitive);
            if (at < 0)
                return std::nullopt;
            return FoundSpan{at, at + text.size()};
        };
}

} // namespace

TEST(IncrementalSearch, MatchGrowsInPlaceAndBackspaceReturnsToIt) {
    const QString document = u"cat car cart"_s;
    const auto find = finderOver(document);
    IncrementalSearch search(0, false);
    search.type(u"ca", find);
    EXPECT_EQ(search.match(), (FoundSpan{0, 2}));
    // car does not fit at 0, so the match moves to 4 to 7; with T the case-insensitive cart is
    // found at 8.
    search.type(u"r", find);
    EXPECT_EQ(search.match(), (FoundSpan{4, 7}));
    search.type(u"T", find);
    EXPECT_EQ(search.match(), (FoundSpan{8, 12}));
    EXPECT_EQ(search.text(), u"carT"_s);
    ASSERT_TRUE(search.backspace());
    EXPECT_EQ(search.match(), (FoundSpan{4, 7}));
    // Two more deletions leave empty text with no match, and a further backspace returns false.
    search.backspace();
    search.backspace();
    EXPECT_FALSE(search.match().has_value());
    EXPECT_FALSE(search.backspace());
}

TEST(IncrementalSearch, TextNotFoundIsKeptAndTheMatchStays) {
    const auto find = finderOver(u"one two"_s);
    IncrementalSearch search(0, false);
    search.type(u"tw", find);
    search.type(u"x", find);
    search.type(u"o", find); // "twxo" is not looked for once "twx" failed
    EXPECT_EQ(search.text(), u"twxo"_s);
    EXPECT_FALSE(search.found());
    EXPECT_EQ(search.match(), (FoundSpan{4, 6}));
    search.backspace();
    search.backspace();
    EXPECT_TRUE(search.found());
}

TEST(IncrementalSearch, BackwardSearchStartsAtTheCaret) {
    const auto find = finderOver(u"ab ab ab"_s);
    // Caret 5 in ab ab ab: the last a at or before 5 is at 3, and ab still fits there.
    IncrementalSearch search(5, true);
    search.type(u"a", find);
    EXPECT_EQ(search.match(), (FoundSpan{3, 4}));
    search.type(u"b", find);
    EXPECT_EQ(search.match(), (FoundSpan{3, 5}));
}
