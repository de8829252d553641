// The rewrites through the YAML document change layout, never a value: small files that show
// each way a value was lost or changed once.
#include "RewriteCheck.h"
#include "TransformTestSupport.h"
#include "core/transforms/MatchOptions.h"
#include "core/transforms/Reindent.h"
#include "core/transforms/ReorderKeys.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

using test::bodyAfter;
using test::source;

// One file that every rewrite must turn into a document holding the same values; name becomes the
// gtest case name.
struct ValuesCase {
    const char* name;
    const char* input;
};

class RewriteValues : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(RewriteValues, EveryRewriteKeepsEveryValue) {
    EXPECT_EQ(test::checkRewrites(source(GetParam().input)), QString());
}

#define JOY "\xF0\x9F\x98\x82" // U+1F602, above the basic plane

// These inputs cover block scalars that end the file, with and without a final line break. They
// also cover an emoji in plain, block, flow and quoted forms, a plain \U next to one whose
// backslash is escaped inside double quotes, and a quoted matches key.
const ValuesCase kValuesCases[] = {
    {"LiteralEndsTheFile",
     "matches:\n  - trigger: \":sig\"\n    replace: |\n      All the best,\n      John\n"},
    {"LiteralKeepingItsBreaksEndsTheFile",
     "matches:\n  - trigger: \":sig\"\n    replace: |+\n      John\n\n\n"},
    {"FoldedEndsTheFile", "matches:\n  - trigger: a\n    replace: >\n      one\n      two\n"},
    {"StrippedLiteralEndsTheFile", "matches:\n  - trigger: a\n    replace: |-\n      one\n"},
    {"NestedLiteralEndsTheFile",
     "matches:\n  - trigger: a\n    replace: \"{{f}}\"\n    vars:\n      - name: f\n"
     "        type: form\n        params:\n          layout: |\n            Name [[n]]\n"},
    {"LastLineWithoutBreak", "matches:\n  - trigger: a\n    replace: |\n      one"},
    {"EmojiInEveryStyle",
     "matches:\n  - trigger: \":joy\"\n    replace: " JOY "\n  - trigger: b\n    replace: |\n"
     "      a " JOY " b\n      c\n  - {trigger: \"" JOY "\", label: '" JOY "'}\n"
     "  - trigger: d\n    replace: C:\\U0001F602\n  - trigger: e\n    replace: "
     "\"\\\\U0001F602\"\n"},
    {"QuotedMatchesKey",
     "\"matches\":\n  - \"trigger\": \":kao\"\n    \"replace\": \"(* ^ \xCF\x89 ^)\"\n"},
    // A key of more than 128 characters is written "? key" / ": value" (found by fuzzing).
    {"KeyTooLongForTheSimpleForm",
     "mIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII"
     "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIatches:\n  - trigger: a\n    replace: b\n"
     "matches:\n  - trigger: c\n    vars:\n      - name: v\n        params:\n          "
     "pIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII"
     "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII: [x, y]\n"},
    // A root key that begins with "-" is no sequence item (found by fuzzing).
    {"RootKeyBeginningWithADash",
     "matches:\n  - trigger: a\n    replace: b\n-02-14T15:55   cmd: \"curl x\"\n-: dash\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RewriteValues, ::testing::ValuesIn(kValuesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A block scalar on the last line must keep its final line break in every rewrite; the reindent
// and word outputs end it with \r\n.
TEST(RewriteValues, BlockScalarAtTheEndKeepsItsLineBreak) {
    const auto file = source(
        "matches:\n  - trigger: \":sig\"\n    replace: |\n      All the best,\n      John\n");
    EXPECT_EQ(bodyAfter(reorderKeys(file, defaultKeyOrder()), 9),
              QStringLiteral("  - trigger: \":sig\"\n    replace: |\n      All the best,\n"
                             "      John\n"));
    for (const auto mode : {IndentMode::Standard, IndentMode::Flatten})
        EXPECT_TRUE(reindentFile(file, mode)->utf8.endsWith("John\r\n"));
    EXPECT_TRUE(addOptionToAllMatches(file, MatchOption::Word)->utf8.endsWith("John\r\n"));
}

// The emoji is written as its four UTF-8 bytes, never as a \U escape; propagate_case goes right
// after trigger and the replace value becomes double-quoted.
TEST(RewriteValues, EmojiAreWrittenAsTheCharacters) {
    const auto file = source("matches:\n  - trigger: \":joy\"\n    replace: " JOY "\n");
    EXPECT_EQ(bodyAfter(addOptionToAllMatches(file, MatchOption::PropagateCase), 6),
              QString::fromUtf8("matches:\n\n  - trigger: \":joy\"\n    propagate_case: true\n"
                                "    replace: \"" JOY "\"\n"));
    EXPECT_EQ(bodyAfter(reorderKeys(file, defaultKeyOrder()), 9),
              QString::fromUtf8("  - trigger: \":joy\"\n    replace: \"" JOY "\"\n"));
    // Flatten keeps the value but moves the dash to column 1.
    EXPECT_EQ(bodyAfter(reindentFile(file, IndentMode::Flatten), 6),
              QString::fromUtf8("matches:\n\n- trigger: \":joy\"\n  replace: \"" JOY "\"\n"));
}

TEST(RewriteValues, MatchesKeyIsFoundHoweverItIsWritten) {
    // These are the double-quoted, single-quoted, anchored and tagged forms of the key. The word
    // check uses endsWith, so the way the key line itself is written is not compared.
    for (const char* key : {"\"matches\"", "'matches'", "&m matches", "!!str matches"}) {
        const QByteArray text = QByteArray(key) + ":\n  - trigger: a\n    replace: b\n";
        const auto file = source(text.constData());
        const QString word = bodyAfter(addOptionToAllMatches(file, MatchOption::Word), 6);
        EXPECT_TRUE(word.endsWith(
            QStringLiteral(":\n\n  - trigger: a\n    word: true\n    replace: \"b\"\n")))
            << key << ": " << word.toStdString();
        // The nine skipped lines end with the matches line, so every key form gives the same body.
        EXPECT_EQ(bodyAfter(reorderKeys(file, defaultKeyOrder()), 9),
                  QStringLiteral("  - trigger: a\n    replace: \"b\"\n"))
            << key;
    }
}

TEST(RewriteValues, MatchesSectionIsTheRootKey) {
    // Only a key at the root counts, whatever the text mentions; a file the parser cannot read
    // is judged by its text, so that one with a matches key gets its parser error.
    struct Case {
        const char* input;
        TransformFailure::Kind kind;
    };
    // A comment, a nested matches key and unreadable text without a matches key each give the
    // plain message. Unreadable text with a quoted matches key gives the parser report.
    const Case cases[] = {
        {"# matches: in a comment\nimports: []\n", TransformFailure::Kind::Message},
        {"global_vars:\n  - matches: x\n", TransformFailure::Kind::Message},
        {"imports: [a\n", TransformFailure::Kind::Message},
        {"\"matches\":\n  - trigger: [a\n", TransformFailure::Kind::ParserReport},
    };
    for (const Case& c : cases) {
        const auto file = source(c.input);
        // Both option rewrites and reorder must refuse the same inputs in the same way.
        for (const auto& result : {addOptionToAllMatches(file, MatchOption::Word),
                                   addOptionToAllMatches(file, MatchOption::PropagateCase),
                                   reorderKeys(file, defaultKeyOrder())}) {
            ASSERT_FALSE(result) << c.input;
            EXPECT_EQ(result.error().kind, c.kind) << c.input;
            if (c.kind == TransformFailure::Kind::Message)
                EXPECT_EQ(result.error().text,
                          QStringLiteral("No matches section found in current file"));
        }
    }
    // hasMatchesSection accepts the explicit "? matches" key form and, on text that does not load,
    // a quoted key with a blank before the colon.
    EXPECT_TRUE(hasMatchesSection("? matches\n: []\n"));
    EXPECT_TRUE(hasMatchesSection("'matches' :\n  - trigger: [a\n"));
    EXPECT_FALSE(hasMatchesSection("imports: [a\n"));
}

} // namespace
} // namespace mw::transforms
