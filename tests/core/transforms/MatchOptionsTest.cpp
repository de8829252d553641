/*
 * Tests addOptionToAllMatches, which adds a "word" or "propagate_case" key to matches and rewrites
 * the file. The table fixes the result of each case. The new key goes after trigger or regex and
 * the other keys, and before replace, label and search_terms, which move to the end. Plain replace
 * and label values become double-quoted, while literal blocks, flow matches and null stay as they
 * are. A long replace folds near column 80, and comments are dropped. Further tests check the six
 * CR LF header lines and the two kinds of failure.
 */
#include "core/transforms/MatchOptions.h"
#include "TransformTestSupport.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

using test::bodyAfter;
using test::source;

// One table case; `expected` omits the header, which HeaderNamesTheCommandAndTheFile checks.
struct OptionCase {
    const char* name;
    MatchOption option;
    const char* input;
    const char* expected; // the text after the six header lines
};

class MatchOptionsTable : public ::testing::TestWithParam<OptionCase> {};

// bodyAfter skips the six header lines, so the table compares only the rewritten YAML.
TEST_P(MatchOptionsTable, GivesTheDescribedText) {
    const OptionCase& c = GetParam();
    EXPECT_EQ(bodyAfter(addOptionToAllMatches(source(c.input), c.option), 6),
              QString::fromUtf8(c.expected));
}

// A regex match gets a word key only when it has left_word. An existing option key is left as it
// stands. Quotes inside search_terms drop ([x, 'y'] becomes [x, y]). global_vars is rewritten with
// four-column items. Backslashes double inside the new double quotes, so the value is unchanged.
const OptionCase kOptionCases[] = {
    {"WordGoesBetweenTriggerAndQuotedReplace", MatchOption::Word,
     "matches:\n  - trigger: a\n    replace: b\n",
     "matches:\n\n  - trigger: a\n    word: true\n"
     "    replace: \"b\"\n"},
    {"ReplaceLabelAndSearchTermsMoveToTheEnd", MatchOption::PropagateCase,
     "matches:\n  - label: L\n    replace: R\n    search_terms: [x, 'y']\n    trigger: t\n"
     "    force_mode: keys\n",
     "matches:\n\n  - trigger: t\n    force_mode: keys\n    propagate_case: true\n"
     "    replace: \"R\"\n    label: \"L\"\n    search_terms: [x, y]\n"},
    {"RegexGetsNoKeyButItsReplaceMoves", MatchOption::Word,
     "matches:\n  - replace: r\n    regex: x\n", "matches:\n\n  - regex: x\n    replace: \"r\"\n"},
    {"LeftWordWithoutWordGetsWord", MatchOption::Word,
     "matches:\n  - regex: x\n    left_word: true\n    replace: r\n",
     "matches:\n\n  - regex: x\n    left_word: true\n    word: true\n    replace: \"r\"\n"},
    {"ExistingKeyIsNotAddedTwice", MatchOption::PropagateCase,
     "matches:\n  - trigger: a\n    propagate_case: false\n    replace: b\n",
     "matches:\n\n  - trigger: a\n    propagate_case: false\n    replace: \"b\"\n"},
    {"LiteralReplaceStaysLiteral", MatchOption::Word,
     "matches:\n  - trigger: a\n    replace: |\n      one\n      two\n",
     "matches:\n\n  - trigger: a\n    word: true\n    replace: |\n        one\n        two\n"},
    {"FlowMatchStaysOnOneLine", MatchOption::Word, "matches:\n  - {trigger: a, replace: b}\n",
     "matches:\n\n  - {trigger: a, word: true, replace: \"b\"}\n"},
    {"LongReplaceIsFoldedNearColumn80", MatchOption::Word,
     "matches:\n  - trigger: a\n    replace: aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj "
     "kkkk "
     "llll mmmm nnnn oooo pppp\n",
     "matches:\n\n  - trigger: a\n    word: true\n    replace: \"aaaa bbbb cccc dddd eeee ffff "
     "gggg hhhh iiii jjjj kkkk llll mmmm nnnn\n        oooo pppp\"\n"},
    {"GlobalVarsKeepTheirPlaceWithIndentation4", MatchOption::Word,
     "global_vars:\n  - name: g\n    type: echo\nmatches:\n  - trigger: a\n    replace: b\n",
     "global_vars:\n-   name: g\n    type: echo\nmatches:\n\n  - trigger: a\n    word: true\n"
     "    replace: \"b\"\n"},
    {"ScalarItemsAreKept", MatchOption::Word, "matches:\n  - just text\n  - trigger: a\n",
     "matches:\n\n  - just text\n\n  - trigger: a\n    word: true\n"},
    {"AccentedTextStaysReadable", MatchOption::Word,
     "matches:\n  - trigger: caf\xC3\xA9\n    label: na\xC3\xAFve\n",
     "matches:\n\n  - trigger: \"caf\xC3\xA9\"\n    word: true\n    label: \"na\xC3\xAFve\"\n"},
    {"BackslashesOutsideEscapesStay", MatchOption::Word,
     "matches:\n  - trigger: a\n    replace: C:\\x41\\u0041\n",
     "matches:\n\n  - trigger: a\n    word: true\n    replace: \"C:\\\\x41\\\\u0041\"\n"},
    {"ControlCharactersStayEscaped", MatchOption::Word,
     "matches:\n  - trigger: a\n    replace: \"bell\\a\"\n",
     "matches:\n\n  - trigger: a\n    word: true\n    replace: \"bell\\a\"\n"},
    {"NullReplaceStaysNull", MatchOption::Word, "matches:\n  - trigger: a\n    replace: ~\n",
     "matches:\n\n  - trigger: a\n    word: true\n    replace: ~\n"},
    {"CommentsAreDropped", MatchOption::Word, "# top\nmatches:\n  # one\n  - trigger: a # x\n",
     "matches:\n\n  - trigger: a\n    word: true\n"},
};

// The case name becomes the test name, so names must be valid GoogleTest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, MatchOptionsTable, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The header is six "#" lines with CR LF breaks, naming the command and the source path given by
// source(); the YAML follows straight after.
TEST(MatchOptions, HeaderNamesTheCommandAndTheFile) {
    const auto result =
        addOptionToAllMatches(source("matches:\n  - trigger: a\n"), MatchOption::PropagateCase);
    // ASSERT stops before result-> would be read from a failed result.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->text().startsWith(
        QStringLiteral("# Case propagation applied to all matches in file:\r\n# /m/base.yml\r\n"
                       "# After review of this copy update original file\r\n"
                       "# PLEASE NOTE THE FOLLOWING:\r\n"
                       "# Layout of multi-line scalars may have changed\r\n"
                       "# Comments preceded by # have been excluded\r\nmatches:\r\n")));
}

// A file with no matches section is a Message failure, with a fixed caption and text and no parser
// output.
TEST(MatchOptions, FileWithoutMatchesLineIsRefused) {
    const auto result = addOptionToAllMatches(source("imports: []\n"), MatchOption::Word);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, TransformFailure::Kind::Message);
    EXPECT_EQ(result.error().caption, QStringLiteral("No matches section"));
    EXPECT_EQ(result.error().text, QStringLiteral("No matches section found in current file"));
}

// "x: : b" does not parse, so the failure is a ParserReport rather than a Message.
TEST(MatchOptions, LoadFailureBecomesAReportEntry) {
    const auto result =
        addOptionToAllMatches(source("matches:\n  - trigger: a\n  x: : b\n"), MatchOption::Word);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, TransformFailure::Kind::ParserReport);
    // The report opens with fixed lines naming the file. The parser's own message follows,
    // starting with "(", and only that start is checked.
    EXPECT_TRUE(result.error().text.startsWith(
        QStringLiteral("YAML parser error on loading file:\r\n/m/base.yml\r\nError message:\r\n(")))
        << result.error().text.toStdString();
    // Every report must end with a "---" line and CR LF.
    EXPECT_TRUE(result.error().text.endsWith(QStringLiteral("\r\n---\r\n")));
    EXPECT_EQ(result.error().status,
              QStringLiteral("YAML parser error encountered on loading file"));
}

} // namespace
} // namespace mw::transforms
