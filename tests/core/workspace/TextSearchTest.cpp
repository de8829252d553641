/*
 * Checks findText and replaceAll on QString text, with offsets counted in UTF-16 code units.
 * findText takes a start offset, a direction and MatchRules. In the cases, the first rule flag
 * makes matching case-sensitive and the second makes it whole-word. A hit is reported as a span
 * exactly as long as the needle. replaceAll does not return a whole new text. It returns the
 * smallest span that covers the occurrences it replaced, the text to put there and a count, and
 * the tests splice these into a copy of the input.
 */
#include "core/workspace/TextSearch.h"

#include <gtest/gtest.h>

using namespace mw::workspace;

namespace {

// One findText case: input, needle, start offset, direction, rules and the expected start.
struct FindCase {
    const char* text;
    const char* needle;
    qsizetype from;
    bool backward;
    MatchRules rules;
    qsizetype start; // -1: not found
};

} // namespace

// Backward searches find a match that begins before the start offset. For example, from 16 "foo"
// finds "food" at 12, and in whole-word mode it finds "FOO" at 8.
TEST(TextSearch, FindFollowsCaseWholeWordAndDirection) {
    // "\U0001D400" and the emoji each take two UTF-16 units. So the second "abc" starts at 7 and
    // not at 6, and the emoji case finds "abc" at 2.
    const FindCase cases[] = {
        {"Foo foo FOO food", "foo", 0, false, {}, 0},
        {"Foo foo FOO food", "foo", 0, false, {true, false}, 4},
        {"Foo foo FOO food", "foo", 5, false, {}, 8},
        {"Foo foo FOO food", "foo", 9, false, {}, 12},
        {"Foo foo FOO food", "foo", 9, false, {false, true}, -1},
        {"Foo foo FOO food", "FOO", 16, true, {true, false}, 8},
        {"Foo foo FOO food", "foo", 16, true, {}, 12},
        {"Foo foo FOO food", "foo", 16, true, {false, true}, 8},
        {"Foo foo FOO food", "foo", 3, true, {true, true}, -1},
        // An end of the needle that is no word character is a boundary of its own.
        {"a:sig :signature", ":sig", 0, false, {false, true}, 1},
        {":signature sigh", "sig", 0, false, {false, true}, -1},
        // "$" and "#" belong to words, as in the editor.
        {"$name name #tag", "name", 0, false, {false, true}, 6},
        {"#tag tag", "tag", 0, false, {false, true}, 5},
        // Letters beyond the basic plane count as letters; emoji are not word characters.
        {"x\U0001D400abc abc", "abc", 0, false, {false, true}, 7},
        {"\U0001F602abc", "abc", 0, false, {false, true}, 2},
        {"Straße STRASSE", "straße", 0, false, {}, 0},
        {"ÉTÉ été", "été", 1, false, {}, 4},
        {"abc", "", 0, false, {}, -1},
        {"ab", "abc", 0, false, {}, -1},
        {"abc abc", "abc", -5, true, {}, -1},
    };
    for (const FindCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString needle = QString::fromUtf8(c.needle);
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.needle << " from " << c.from
                                        << (c.backward ? " backward" : " forward"));
        const auto found = findText(text, needle, c.from, c.backward, c.rules);
        if (c.start < 0) {
            EXPECT_FALSE(found.has_value());
        } else {
            ASSERT_TRUE(found.has_value());
            // The expected end is start plus the needle's length. "straße" therefore matches only
            // the "Straße" at 0 and never the longer "STRASSE".
            EXPECT_EQ(*found, (FoundSpan{c.start, c.start + needle.size()}));
        }
    }
}

// With the range 0 to 10, "FOO" at 8 runs to 11, past 10, so only the occurrences at 0 and 4 are
// replaced.
TEST(TextSearch, ReplaceAllHonoursTheRulesAndTheRange) {
    const QString text = QStringLiteral("Foo foo FOO food");
    struct Case {
        MatchRules rules;
        qsizetype from;
        qsizetype to;
        const char* result;
        qsizetype count;
    };
    const Case cases[] = {
        {{}, 0, -1, "bar bar bar bard", 4},
        {{true, false}, 0, -1, "Foo bar FOO bard", 2},
        {{false, true}, 0, -1, "bar bar bar food", 3},
        {{true, true}, 0, -1, "Foo bar FOO food", 1},
        {{}, 5, -1, "Foo foo bar bard", 2},
        // An occurrence that reaches past the end of the range stays.
        {{}, 0, 10, "bar bar FOO food", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const ReplacedText replaced = replaceAll(text, u"foo", u"bar", c.rules, c.from, c.to);
        EXPECT_EQ(replaced.count, c.count);
        QString after = text;
        // Splicing the returned text over start to end must rebuild the whole expected result.
        after.replace(replaced.start, replaced.end - replaced.start, replaced.text);
        EXPECT_EQ(after, QString::fromUtf8(c.result));
    }
}

TEST(TextSearch, ReplaceAllChangesOnlyTheSpanOfTheOccurrences) {
    // In "keep a-a a keep" the whole-word matches sit at 5, 7 and 9, so the replaced span runs
    // from 5 to 10 and the text outside it is untouched.
    const ReplacedText replaced = replaceAll(u"keep a-a a keep", u"a", u"aa", {false, true}, 0, -1);
    EXPECT_EQ(replaced.count, 3);
    EXPECT_EQ(replaced.start, 5);
    EXPECT_EQ(replaced.end, 10);
    EXPECT_EQ(replaced.text, QStringLiteral("aa-aa aa"));
    // A replacement that contains the search text is not searched again.
    EXPECT_EQ(replaceAll(u"a", u"a", u"aa", {}, 0, -1).text, QStringLiteral("aa"));
    const ReplacedText none = replaceAll(u"nothing here", u"x", u"y", {}, 0, -1);
    EXPECT_EQ(none.count, 0);
    // With no match the span is empty, so splicing it changes nothing.
    EXPECT_EQ(none.start, none.end);
}
