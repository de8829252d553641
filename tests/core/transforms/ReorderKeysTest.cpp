/*
 * Checks reorderKeys and the helpers that turn order entries into text and back. reorderKeys loads
 * a file, keeps only its matches section, and writes each match with trigger first and the other
 * known keys in a given order. One parameterized test runs a table of cases and compares the text
 * after the nine header lines, which end with the "---" and "matches:" lines. The remaining tests
 * check the exact header, the errors for a non-mapping item and for a load failure, and the rules
 * keyOrderFromTexts applies.
 */
#include "core/transforms/ReorderKeys.h"
#include "TransformTestSupport.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

using test::bodyAfter;
using test::source;

// The order field holds entry texts as keyEntryText writes them; a text such as
// word/left_word/right_word is one entry covering three keys.
struct ReorderCase {
    const char* name;
    const char* order; // comma-separated entries; empty: the default order
    const char* input;
    const char* expected; // the text after the nine header lines (up to "matches:")
};

class ReorderTable : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(ReorderTable, GivesTheDescribedText) {
    const ReorderCase& c = GetParam();
    QList<KeyEntry> order = defaultKeyOrder();
    // A non-empty order must parse; otherwise the row stops here instead of quietly testing the
    // default order.
    if (*c.order != '\0') {
        const auto parsed = keyOrderFromTexts(QString::fromUtf8(c.order).split(u','));
        ASSERT_TRUE(parsed.has_value());
        order = *parsed;
    }
    EXPECT_EQ(bodyAfter(reorderKeys(source(c.input), order), 9), QString::fromUtf8(c.expected));
}

// With the default order the keys come as trigger, label, replace. Label and replace values are
// written double-quoted unless they are block scalars, while nested values keep their plain form,
// so a path's backslashes stay as typed and UTF-8 text is not escaped. Keys outside the order,
// such as a search_terms that is not a sequence, follow the listed ones. Comments and every
// section but matches are dropped, and an alias to an anchor outside matches is written out as a
// copy carrying the anchor.
const ReorderCase kReorderCases[] = {
    {"TriggerFirstThenLabelThenReplace", "", "matches:\n- replace: R\n  trigger: t\n  label: L\n",
     "  - trigger: t\n    label: \"L\"\n    replace: \"R\"\n"},
    {"QuotedUnlessLiteral", "",
     "matches:\n  - trigger: a\n    replace: 'x'\n  - trigger: b\n    replace: |\n      one\n",
     "  - trigger: a\n    replace: \"x\"\n\n  - trigger: b\n    replace: |\n      one\n"},
    {"FlowMatchListedKeysGoLast", "", "matches:\n  - {replace: R, trigger: t, label: L}\n",
     "  - {trigger: t, label: \"L\", replace: \"R\"}\n"},
    {"NestedSequencesMoveRightOfTheirKeyAtEveryDepth", "",
     "matches:\n  - trigger: t\n    replace: '{{o}}'\n    vars:\n      - name: o\n"
     "        type: script\n        params:\n          args:\n            - python\n"
     "            - x.py\n      - name: c\n        type: choice\n        params:\n"
     "          values:\n          - a\n          - b\n",
     "  - trigger: t\n    replace: \"{{o}}\"\n    vars:\n      - name: o\n        type: script\n"
     "        params:\n          args:\n            - python\n            - x.py\n"
     "      - name: c\n        type: choice\n        params:\n          values:\n            - a\n"
     "            - b\n"},
    {"ForceModeFirstGoesRightUnderTheTrigger",
     "force_mode,label,replace,search_terms,word/left_word/right_word,propagate_case,"
     "uppercase_style",
     "matches:\n  - trigger: a\n    replace: b\n    force_mode: clipboard\n"
     "  - trigger: c\n    replace: d\n",
     "  - trigger: a\n    force_mode: clipboard\n    replace: \"b\"\n\n  - trigger: c\n"
     "    replace: \"d\"\n"},
    {"WordKeysInTheirOwnOrderWithoutFixedStyle", "",
     "matches:\n  - right_word: 'true'\n    trigger: a\n    word: \"true\"\n    left_word: true\n",
     "  - trigger: a\n    word: true\n    left_word: true\n    right_word: true\n"},
    {"SearchTermsThatIsNotASequenceStaysUnlisted", "",
     "matches:\n  - trigger: a\n    search_terms: x\n    replace: b\n",
     "  - trigger: a\n    replace: \"b\"\n    search_terms: x\n"},
    {"AccentedLabelReadable", "",
     "matches:\n  - trigger: a\n    label: Gr\xC3\xBC\xC3\x9F"
     "e\n",
     "  - trigger: a\n    label: \"Gr\xC3\xBC\xC3\x9F"
     "e\"\n"},
    {"WindowsPathKeepsItsBackslashes", "",
     "matches:\n  - trigger: a\n    replace: x\n    vars:\n      - name: s\n        type: shell\n"
     "        params:\n          cmd: C:\\xtools\\u1234.exe\n",
     "  - trigger: a\n    replace: \"x\"\n    vars:\n      - name: s\n        type: shell\n"
     "        params:\n          cmd: C:\\xtools\\u1234.exe\n"},
    {"CommentsAndOtherSectionsAreLeftOut", "",
     "# c\nglobal_vars:\n  - name: g\n    type: echo\nmatches:\n  # above\n  - trigger: a\n"
     "imports:\n  - x.yml\n",
     "  - trigger: a\n"},
    {"BlankLinesInsideAnyValueAreKept", "",
     "matches:\n  - trigger: a\n    vars:\n      - name: s\n        params:\n          cmd: |\n"
     "            one\n\n            two\n",
     "  - trigger: a\n    vars:\n      - name: s\n        params:\n          cmd: |\n"
     "            one\n\n            two\n"},
    {"AliasToAnAnchorOutsideMatchesIsWrittenOut", "",
     "defs:\n  - &v\n    name: g\n    type: echo\nmatches:\n  - trigger: a\n    vars:\n      - "
     "*v\n",
     "  - trigger: a\n    vars:\n      - &v\n        name: g\n        type: echo\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReorderTable, ::testing::ValuesIn(kReorderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The output uses \r\n line breaks; the "---" and "matches:" lines close the header that the table
// test skips.
TEST(ReorderKeys, HeaderEndsWithTheMatchesLine) {
    const auto result = reorderKeys(source("matches:\n  - trigger: a\n"), defaultKeyOrder());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text(),
              QStringLiteral("# Top-level keys reordered for all matches in file:\r\n"
                             "# /m/base.yml\r\n"
                             "# After review of this copy update original file\r\n"
                             "# PLEASE NOTE THE FOLLOWING:\r\n"
                             "# Only the revised matches section is included\r\n"
                             "# Layout of multi-line scalars may have changed\r\n"
                             "# Comments preceded by # have been excluded\r\n"
                             "---\r\nmatches:\r\n  - trigger: a\r\n"));
}

TEST(ReorderKeys, ItemThatIsNotAMappingStopsTheOperation) {
    // The second item is a plain string, so the failure is a message that names it by its 1-based
    // position.
    const auto result =
        reorderKeys(source("matches:\n  - trigger: a\n  - text\n"), defaultKeyOrder());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, TransformFailure::Kind::Message);
    EXPECT_TRUE(result.error().text.contains(QStringLiteral("Item 2")));
}

TEST(ReorderKeys, LoadFailureReportHasNoClosingLine) {
    // Unlike the reindent load report, this one has no closing "---" line and carries a different
    // status text.
    const auto result = reorderKeys(source("matches:\n  - trigger: [a\n"), defaultKeyOrder());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, TransformFailure::Kind::ParserReport);
    EXPECT_TRUE(result.error().text.startsWith(
        QStringLiteral("YAML parser error on loading file:\r\n/m/base.yml\r\n"
                       "Error message with line and column number:\r\n(")));
    EXPECT_FALSE(result.error().text.contains(QStringLiteral("---")));
    EXPECT_EQ(result.error().status,
              QStringLiteral("YAML parser error encountered in current file"));
}

TEST(ReorderKeys, OrderTextsMustNameEachEntryOnce) {
    QStringList texts;
    // Turning the default order into texts and back must give it unchanged. Swapping the first and
    // seventh texts shows that ForceMode sits seventh by default. A repeated entry, or a list
    // naming only one entry, is rejected.
    for (const KeyEntry entry : defaultKeyOrder())
        texts.append(keyEntryText(entry));
    EXPECT_EQ(keyOrderFromTexts(texts), defaultKeyOrder());
    texts.swapItemsAt(0, 6);
    EXPECT_EQ(keyOrderFromTexts(texts)->first(), KeyEntry::ForceMode);
    texts[1] = texts[0];
    EXPECT_FALSE(keyOrderFromTexts(texts).has_value());
    EXPECT_FALSE(keyOrderFromTexts({QStringLiteral("label")}).has_value());
}

} // namespace
} // namespace mw::transforms
