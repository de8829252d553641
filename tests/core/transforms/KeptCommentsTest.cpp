/*
 * Runs each comment-keeping rewrite over a table of inputs and compares the written result with
 * the expected text. Each rewrite is passed through inPlaceBytes with the guard on, so a placement
 * that loses a comment or changes a value shows up as "REFUSED" rather than as text. Each case is
 * also run again over its own expected text, which must come back unchanged. The table covers
 * own-line, end-of-line, leading, trailing and document-start comments, hashes inside quoted and
 * block scalars, and scalars spanning lines.
 */
#include "TransformTestSupport.h"
#include "core/transforms/InPlaceRewrite.h"
#include "core/transforms/MatchOptions.h"
#include "core/transforms/Reindent.h"
#include "core/transforms/ReorderKeys.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

// Picks which of the five transforms rewriteKeepingComments runs; Indent and Flatten are the two
// reindent modes.
enum class Rewrite { Indent, Flatten, Word, Case, Reorder };

// Maps each Rewrite to its transform, always with CommentPolicy::Keep.
TransformResult rewriteKeepingComments(const SourceFile& file, Rewrite rewrite) {
    switch (rewrite) {
    case Rewrite::Indent:
        return reindentFile(file, IndentMode::Standard, CommentPolicy::Keep);
    case Rewrite::Flatten:
        return reindentFile(file, IndentMode::Flatten, CommentPolicy::Keep);
    case Rewrite::Word:
        return addOptionToAllMatches(file, MatchOption::Word, CommentPolicy::Keep);
    case Rewrite::Case:
        return addOptionToAllMatches(file, MatchOption::PropagateCase, CommentPolicy::Keep);
    case Rewrite::Reorder:
        return reorderKeys(file, defaultKeyOrder(), CommentPolicy::Keep);
    }
    // Reached only for a value outside the enum; a default failure keeps every path returning a
    // result.
    return std::unexpected(TransformFailure{});
}

// What a rewrite in place writes over `input`: its text through the same loss guard the command
// line uses, so a placement that changed a value or lost a comment fails here.
QString rewrittenInPlace(const QByteArray& input, Rewrite rewrite) {
    const auto result = rewriteKeepingComments(test::source(input.constData()), rewrite);
    // The "FAILED: " prefix puts the transform's error into the mismatch output instead of an
    // empty string.
    if (!result)
        return QStringLiteral("FAILED: ") + result.error().text;
    // Passes body() rather than text(), and the expected strings hold no header lines.
    const auto bytes = inPlaceBytes(input, result->body(), true);
    // The "REFUSED: " prefix tells a guard refusal apart from a transform failure in the output.
    if (!bytes)
        return QStringLiteral("REFUSED: ") + bytes.error();
    // The inputs are UTF-8 literals, and inPlaceBytes keeps the input's encoding, so the bytes
    // read back as UTF-8.
    return QString::fromUtf8(*bytes);
}

struct KeptCase {
    const char* name;
    Rewrite rewrite;
    const char* input;
    const char* expected;
};

class KeptCommentsTable : public ::testing::TestWithParam<KeptCase> {};

// The second check requires the rewrite to be a fixed point, so a comment that drifts on each run
// fails.
TEST_P(KeptCommentsTable, PutsEachCommentByItsNode) {
    const KeptCase& c = GetParam();
    EXPECT_EQ(rewrittenInPlace(c.input, c.rewrite), QString::fromUtf8(c.expected));
    // Rewriting the result again changes nothing.
    EXPECT_EQ(rewrittenInPlace(c.expected, c.rewrite), QString::fromUtf8(c.expected));
}

// Blank-line runs shrink to one. A comment between a block scalar's key and its content moves
// above the key. A folded ">-" scalar comes out joined as "x y". When a flow mapping is written on
// one line, that line keeps one end-of-line comment and the other goes above it.
const KeptCase kKeptCases[] = {
    {"OwnLineCommentAboveAMatch", Rewrite::Indent,
     "matches:\n- trigger: a\n  replace: b\n# the second\n- trigger: c\n  replace: d\n",
     "matches:\n\n  - trigger: a\n    replace: b\n\n  # the second\n  - trigger: c\n    replace: "
     "d\n"},
    {"OwnLineCommentAboveAKeyMovesWithIt", Rewrite::Flatten,
     "matches:\n  - trigger: a\n    # why b\n    replace: b\n",
     "matches:\n\n- trigger: a\n  # why b\n  replace: b\n"},
    {"EndOfLineCommentsAfterScalars", Rewrite::Indent,
     "matches:\n- trigger: a   # the trigger\n  replace: 'b'  # the text\n",
     "matches:\n\n  - trigger: a   # the trigger\n    replace: 'b'  # the text\n"},
    {"CommentsBeforeTheMatchesKey", Rewrite::Indent,
     "# My snippets\n\n# Edited by hand\nmatches:\n- trigger: a\n",
     "# My snippets\n\n# Edited by hand\nmatches:\n\n  - trigger: a\n"},
    {"CommentsAtTheEndFollowTheirColumn", Rewrite::Flatten,
     "matches:\n  - trigger: a\n    replace: b\n  # - trigger: old\n  #   replace: gone\n\n# end\n",
     "matches:\n\n- trigger: a\n  replace: b\n# - trigger: old\n#   replace: gone\n\n# end\n"},
    {"HashInsideQuotedScalarsIsText", Rewrite::Indent,
     "matches:\n- trigger: \"#a\"\n  replace: 'b # c' # real\n",
     "matches:\n\n  - trigger: \"#a\"\n    replace: 'b # c' # real\n"},
    {"HashInsideABlockScalarIsText", Rewrite::Indent,
     "matches:\n- trigger: a\n  replace: |\n    # heading\n    text\n  # after\n- trigger: b\n",
     "matches:\n\n  - trigger: a\n    replace: |\n      # heading\n      text\n    # after\n\n  - "
     "trigger: b\n"},
    {"CommentBetweenABlockScalarsKeyAndItsContent", Rewrite::Indent,
     "matches:\n- trigger: a\n  replace: # the text\n    |\n    line\n- trigger: b\n  replace: >-  "
     "# folded\n    x\n    y\n",
     "matches:\n\n  - trigger: a\n    # the text\n    replace: |\n      line\n\n  - trigger: b\n   "
     " replace: >-  # folded\n      x y\n"},
    {"CommentAfterABlockScalarStaysOutOfIt", Rewrite::Flatten,
     "matches:\n  - trigger: a\n    replace: |\n          deep\n        # note\n  - trigger: b\n",
     "matches:\n\n- trigger: a\n  replace: |\n    deep\n  # note\n\n- trigger: b\n"},
    {"EmptyLinesAroundCommentsAreKeptOnce", Rewrite::Indent, "a: 1\n\n\n# about b\n\n\nb: 2\n",
     "a: 1\n\n# about b\n\nb: 2\n"},
    {"CommentsBeforeAndOnTheDocumentStart", Rewrite::Indent,
     "# head\n--- # start\nmatches:\n- trigger: a\n",
     "# head\n--- # start\nmatches:\n\n  - trigger: a\n"},
    {"TwoEndOfLineCommentsOnOneWrittenLine", Rewrite::Indent, "m: {a: 1, # one\n  b: 2}  # two\n",
     "# two\nm: {a: 1, b: 2} # one\n"},
    {"LineSeparatorInsideAScalar", Rewrite::Indent,
     "a: \"x\xE2\x80\xA8"
     "y\" # one\nb: 1 # two\n",
     "a: \"x\\Ly\" # one\nb: 1 # two\n"},
    {"CommentAboveAQuotedScalarSpanningLines", Rewrite::Indent,
     "a:\n  # before\n  'x\n\n  y' # after\nb: 1\n", "# before\na: 'x\n\n  y' # after\nb: 1\n"},
    {"WordMovesACommentWithItsKey", Rewrite::Word,
     "matches:\n- trigger: a  # short\n  # the text\n  replace: b\n  label: l\n",
     "matches:\n\n  - trigger: a  # short\n    word: true\n    # the text\n    replace: \"b\"\n    "
     "label: \"l\"\n"},
    {"CaseKeepsCommentsByTheirMatch", Rewrite::Case,
     "# mine\nmatches:\n# first\n- trigger: a\n  replace: b\n\n# second\n- trigger: c\n  replace: "
     "d  # done\n",
     "# mine\nmatches:\n\n  # first\n  - trigger: a\n    propagate_case: true\n    replace: "
     "\"b\"\n\n  # second\n  - trigger: c\n    propagate_case: true\n    replace: \"d\"  # done\n"},
    {"WordCommentAfterAWrappedScalar", Rewrite::Word,
     "matches:\n- trigger: a\n  replace: 'word word word word word word word word word word word "
     "word word word word word word word word word end' # long\n",
     "matches:\n\n  - trigger: a\n    word: true\n    replace: \"word word word word word word "
     "word word word word word word word word\n        word word word word word word end\" # "
     "long\n"},
    {"ReorderMovesCommentsWithTheirKeys", Rewrite::Reorder,
     "matches:\n- replace: b  # the text\n  # shown in the menu\n  label: l\n  trigger: a\n",
     "matches:\n  - trigger: a\n    # shown in the menu\n    label: \"l\"\n    replace: \"b\"  # "
     "the text\n"},
    {"ReorderKeepsTheOtherSectionsAsTheyStand", Rewrite::Reorder,
     "# vars\nglobal_vars:\n  -   name: g\n      type: echo   # odd layout stays\n\nmatches:\n# "
     "m\n- replace: r\n  trigger: t\n\n# about imports\nimports: [x.yml]\n",
     "# vars\nglobal_vars:\n  -   name: g\n      type: echo   # odd layout stays\n\nmatches:\n  # "
     "m\n  - trigger: t\n    replace: \"r\"\n\n# about imports\nimports: [x.yml]\n"},
};

// Each instance is named after its case, so case names must be letters, digits or underscores, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, KeptCommentsTable, ::testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mw::transforms
