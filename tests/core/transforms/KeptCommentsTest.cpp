#include "TransformTestSupport.h"
#include "core/transforms/InPlaceRewrite.h"
#include "core/transforms/Reindent.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

// What indenting in place writes over `input`: the rewrite's text through the same loss guard
// the command line uses, so a placement that changed a value or lost a comment fails here.
QString rewrittenInPlace(const QByteArray& input, IndentMode mode) {
    const auto result = reindentFile(test::source(input.constData()), mode, CommentPolicy::Keep);
    if (!result)
        return QStringLiteral("FAILED: ") + result.error().text;
    const auto bytes = inPlaceBytes(input, result->body(), true);
    if (!bytes)
        return QStringLiteral("REFUSED: ") + bytes.error();
    return QString::fromUtf8(*bytes);
}

struct KeptCase {
    const char* name;
    IndentMode mode;
    const char* input;
    const char* expected;
};

class KeptCommentsTable : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptCommentsTable, PutsEachCommentByItsNode) {
    const KeptCase& c = GetParam();
    EXPECT_EQ(rewrittenInPlace(c.input, c.mode), QString::fromUtf8(c.expected));
    // Rewriting the result again changes nothing.
    EXPECT_EQ(rewrittenInPlace(c.expected, c.mode), QString::fromUtf8(c.expected));
}

const KeptCase kKeptCases[] = {
    {"OwnLineCommentAboveAMatch", IndentMode::Standard,
     "matches:\n- trigger: a\n  replace: b\n# the second\n- trigger: c\n  replace: d\n",
     "matches:\n\n  - trigger: a\n    replace: b\n\n  # the second\n  - trigger: c\n    replace: "
     "d\n"},
    {"OwnLineCommentAboveAKeyMovesWithIt", IndentMode::Flatten,
     "matches:\n  - trigger: a\n    # why b\n    replace: b\n",
     "matches:\n\n- trigger: a\n  # why b\n  replace: b\n"},
    {"EndOfLineCommentsAfterScalars", IndentMode::Standard,
     "matches:\n- trigger: a   # the trigger\n  replace: 'b'  # the text\n",
     "matches:\n\n  - trigger: a   # the trigger\n    replace: 'b'  # the text\n"},
    {"CommentsBeforeTheMatchesKey", IndentMode::Standard,
     "# My snippets\n\n# Edited by hand\nmatches:\n- trigger: a\n",
     "# My snippets\n\n# Edited by hand\nmatches:\n\n  - trigger: a\n"},
    {"CommentsAtTheEndFollowTheirColumn", IndentMode::Flatten,
     "matches:\n  - trigger: a\n    replace: b\n  # - trigger: old\n  #   replace: gone\n\n# end\n",
     "matches:\n\n- trigger: a\n  replace: b\n# - trigger: old\n#   replace: gone\n\n# end\n"},
    {"HashInsideQuotedScalarsIsText", IndentMode::Standard,
     "matches:\n- trigger: \"#a\"\n  replace: 'b # c' # real\n",
     "matches:\n\n  - trigger: \"#a\"\n    replace: 'b # c' # real\n"},
    {"HashInsideABlockScalarIsText", IndentMode::Standard,
     "matches:\n- trigger: a\n  replace: |\n    # heading\n    text\n  # after\n- trigger: b\n",
     "matches:\n\n  - trigger: a\n    replace: |\n      # heading\n      text\n    # after\n\n  - "
     "trigger: b\n"},
    {"CommentBetweenABlockScalarsKeyAndItsContent", IndentMode::Standard,
     "matches:\n- trigger: a\n  replace: # the text\n    |\n    line\n- trigger: b\n  replace: >-  "
     "# folded\n    x\n    y\n",
     "matches:\n\n  - trigger: a\n    # the text\n    replace: |\n      line\n\n  - trigger: b\n   "
     " replace: >-  # folded\n      x y\n"},
    {"CommentAfterABlockScalarStaysOutOfIt", IndentMode::Flatten,
     "matches:\n  - trigger: a\n    replace: |\n          deep\n        # note\n  - trigger: b\n",
     "matches:\n\n- trigger: a\n  replace: |\n    deep\n  # note\n\n- trigger: b\n"},
    {"EmptyLinesAroundCommentsAreKeptOnce", IndentMode::Standard, "a: 1\n\n\n# about b\n\n\nb: 2\n",
     "a: 1\n\n# about b\n\nb: 2\n"},
    {"CommentsBeforeAndOnTheDocumentStart", IndentMode::Standard,
     "# head\n--- # start\nmatches:\n- trigger: a\n",
     "# head\n--- # start\nmatches:\n\n  - trigger: a\n"},
    {"TwoEndOfLineCommentsOnOneWrittenLine", IndentMode::Standard,
     "m: {a: 1, # one\n  b: 2}  # two\n", "# two\nm: {a: 1, b: 2} # one\n"},
    {"LineSeparatorInsideAScalar", IndentMode::Standard,
     "a: \"x\xE2\x80\xA8"
     "y\" # one\nb: 1 # two\n",
     "a: \"x\\Ly\" # one\nb: 1 # two\n"},
    {"CommentAboveAQuotedScalarSpanningLines", IndentMode::Standard,
     "a:\n  # before\n  'x\n\n  y' # after\nb: 1\n", "# before\na: 'x\n\n  y' # after\nb: 1\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeptCommentsTable, ::testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mw::transforms
