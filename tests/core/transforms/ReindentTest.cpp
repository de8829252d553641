/*
 * Checks reindentFile, which rewrites a whole saved file in one of two layouts and puts a six-line
 * comment header before it naming the mode and the file. One parameterized test runs a table of
 * cases and compares only the body after that header. Two further tests check the exact header and
 * the failure returned when the input does not load. Flatten puts sequence dashes in column 1,
 * Standard indents them two blanks under their key, and both put an empty line before each line
 * that starts a match.
 */
#include "core/transforms/Reindent.h"
#include "TransformTestSupport.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

using test::bodyAfter;
using test::source;

// One table row: the name gtest shows, the mode, the input and the expected body. The expected
// body is written with \n line breaks, although the file text uses \r\n.
struct IndentCase {
    const char* name;
    IndentMode mode;
    const char* input;
    const char* expected; // the text after the six header lines
};

class ReindentTable : public ::testing::TestWithParam<IndentCase> {};

TEST_P(ReindentTable, GivesTheDescribedText) {
    const IndentCase& c = GetParam();
    EXPECT_EQ(bodyAfter(reindentFile(source(c.input), c.mode), 6), QString::fromUtf8(c.expected));
}

// Standard indents only the top-level sequences by two: in the nested case vars keeps its dash
// under the key, and a mapping below a mapping goes from one blank to four. The empty line before
// a match start is found in the plain text, so it appears even before a quoted value that holds
// one, but not inside a block scalar.
const IndentCase kIndentCases[] = {
    {"FlattenOfFourBlankFile", IndentMode::Flatten,
     "matches:\n    - trigger: a\n      replace: b\n    - trigger: c\n      replace: d\n",
     "matches:\n\n- trigger: a\n  replace: b\n\n- trigger: c\n  replace: d\n"},
    {"IndentKeepsTopLevelKeysInColumn1", IndentMode::Standard,
     "global_vars:\n- name: g\n  type: echo\nmatches:\n- trigger: a\n  replace: b\n",
     "global_vars:\n  - name: g\n    type: echo\nmatches:\n\n  - trigger: a\n    replace: b\n"},
    {"DocumentStartStaysInColumn1", IndentMode::Standard, "---\nmatches:\n- trigger: a\n",
     "---\nmatches:\n\n  - trigger: a\n"},
    {"MatchStartInsideAOneLineValueGetsAnEmptyLine", IndentMode::Standard,
     "matches:\n- trigger: a\n  replace: 'x - trigger: y'\n",
     "matches:\n\n  - trigger: a\n\n    replace: 'x - trigger: y'\n"},
    {"NoEmptyLineInsideABlockScalar", IndentMode::Standard,
     "matches:\n- trigger: a\n  replace: |\n    x\n    - trigger: y\n",
     "matches:\n\n  - trigger: a\n    replace: |\n      x\n      - trigger: y\n"},
    {"NestedSequencesKeepTheEmitterLayout", IndentMode::Standard,
     "matches:\n- trigger: a\n  vars:\n    - name: v\n      params:\n        values: [x, y]\n",
     "matches:\n\n  - trigger: a\n    vars:\n    - name: v\n      params:\n        values: [x, "
     "y]\n"},
    {"AnchorsAliasesAndTagsSurvive", IndentMode::Flatten,
     "base: &b !!str text\nmatches:\n- trigger: a\n  replace: *b\n",
     "base: &b !!str text\nmatches:\n\n- trigger: a\n  replace: *b\n"},
    {"FileWithoutMatchesIsRewrittenToo", IndentMode::Standard, "a:\n b: 1\n", "a:\n    b: 1\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReindentTable, ::testing::ValuesIn(kIndentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reindent, HeadersNameTheModeAndTheFile) {
    // Both calls use the same source, so the expected texts differ only in their first header
    // line.
    const auto indent = reindentFile(source("a: 1\n"), IndentMode::Standard);
    const auto flatten = reindentFile(source("a: 1\n"), IndentMode::Flatten);
    const QString notes = QStringLiteral("# /m/base.yml\r\n"
                                         "# After review of this copy update original file\r\n"
                                         "# PLEASE NOTE THE FOLLOWING:\r\n"
                                         "# Layout of multi-line scalars may have changed\r\n"
                                         "# Comments preceded by # have been excluded\r\n"
                                         "a: 1\r\n");
    EXPECT_EQ(indent->text(),
              QStringLiteral("# Standard indentation applied to file:\r\n") + notes);
    EXPECT_EQ(flatten->text(),
              QStringLiteral("# Maximum indentation applied to file:\r\n") + notes);
}

TEST(Reindent, LoadFailureBecomesAReportEntry) {
    // The flow sequence opened by "[" is never closed, so the document fails to load and the
    // result holds a failure instead of a text.
    const auto result = reindentFile(source("a: [\n"), IndentMode::Flatten);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, TransformFailure::Kind::ParserReport);
    EXPECT_TRUE(result.error().text.startsWith(
        QStringLiteral("YAML parser error on loading file:\r\n/m/base.yml\r\n"
                       "Error message with line and column number:\r\n(")));
    EXPECT_TRUE(result.error().text.endsWith(QStringLiteral("\r\n---\r\n")));
    EXPECT_EQ(result.error().status,
              QStringLiteral("YAML parser error encountered on file indentation"));
}

} // namespace
} // namespace mw::transforms
