/*
 * Tests completionAt on Espanso YAML text, where a "|" in a literal marks the caret. The at()
 * helper removes that marker, records line and column, and serves lines through a callback. It
 * passes whether completion was requested explicitly and which global variables exist. A
 * parameterised table checks the prefix length and the first offered items at match keys, variable
 * keys, types, params, listed values, form fields and top-level keys. Further tests check variable
 * names offered inside braces, and positions where no offer is made.
 */
#include "core/authoring/EspansoCompletion.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::authoring;

namespace {

// Completion at the "|" of `text`.
std::optional<CompletionOffer> at(const char* text, bool requested = false,
                                  const QStringList& globals = {}) {
    // If several lines hold a '|', the loop overwrites the caret each time, so the last one wins.
    // Only the first '|' on a line is treated as the caret.
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    CompletionInput input;
    for (int i = 0; i < lines.size(); ++i)
        if (const qsizetype caret = lines[i].indexOf(u'|'); caret >= 0) {
            input.line = i;
            input.column = static_cast<int>(caret);
            lines[i].remove(caret, 1);
        }
    // The lambda copies lines, so the callback stays valid after at() returns. QStringList::value
    // returns an empty string for an index out of range.
    input.lineAt = [lines](int i) {
        return lines.value(i);
    };
    input.lineCount = static_cast<int>(lines.size());
    // The table uses true at blank key positions. At such a position with false, the "typing
    // spaces" case below gets no offer.
    input.requested = requested;
    input.globalVariables = globals;
    return completionAt(input);
}

QStringList texts(const std::optional<CompletionOffer>& offer) {
    QStringList out;
    if (offer)
        for (const CompletionItem& item : offer->items)
            out.append(item.text);
    return out;
}

// prefixLength is how many characters before the caret the offer replaces: "tr|" gives 2 and
// "cap|" gives 3.
struct Case {
    const char* text;
    bool requested;
    std::vector<const char*> first; // the first items offered, in order
    int prefixLength;
};

const Case kCases[] = {
    // A new match: its keys, in the table's order.
    {"matches:\n  - |", false, {"trigger", "triggers", "regex", "label", "replace"}, 0},
    {"matches:\n- tr|", false, {"trigger", "triggers"}, 2},
    // The key column of a match, without the keys it has already.
    {"matches:\n  - trigger: \":a\"\n    replace: x\n    w|", false, {"word"}, 1},
    {"matches:\n  - trigger: \":a\"\n    |\n    replace: x\n",
     true,
     {"triggers", "regex", "label", "markdown"},
     0},
    // Far below the matches key: a sibling match tells the list apart.
    {"matches:\n  - trigger: \":a\"\n    replace: x\n  - trigger: \":b\"\n    replace: y\n"
     "  - re|",
     false,
     {"regex", "replace"},
     2},
    // Variables: their keys, their types after "type: ", their type's params.
    {"matches:\n  - trigger: \":d\"\n    replace: \"{{d}}\"\n    vars:\n      - name: d\n"
     "        |",
     true,
     {"type", "params", "inject_vars", "depends_on"},
     0},
    {"matches:\n  - trigger: \":d\"\n    replace: \"{{d}}\"\n    vars:\n      - name: d\n"
     "        type: |",
     false,
     {"echo", "date", "shell", "script"},
     0},
    {"global_vars:\n  - name: now\n    type: date\n    params:\n      fo|", false, {"format"}, 2},
    {"matches:\n  - trigger: \":s\"\n    replace: \"{{o}}\"\n    vars:\n      - name: o\n"
     "        type: shell\n        params:\n          cmd: ls\n          |",
     true,
     {"shell", "trim", "debug", "macos_override_path"},
     0},
    // Listed values.
    {"matches:\n  - trigger: \":a\"\n    replace: x\n    propagate_case: true\n"
     "    uppercase_style: cap|",
     false,
     {"capitalize", "capitalize_words"},
     3},
    // Form field settings.
    {"matches:\n  - trigger: \":f\"\n    form: \"[[n]]\"\n    form_fields:\n      n:\n"
     "        mu|",
     false,
     {"multiline"},
     2},
    // The top of the file.
    {"glo|", false, {"global_vars"}, 3},
};

class CompletionTest : public testing::TestWithParam<Case> {};

TEST_P(CompletionTest, Offers) {
    const Case& c = GetParam();
    const auto offer = at(c.text, c.requested);
    ASSERT_TRUE(offer.has_value()) << c.text;
    EXPECT_EQ(offer->prefixLength, c.prefixLength);
    const QStringList got = texts(offer);
    QStringList expected;
    for (const char* item : c.first)
        expected.append(QString::fromLatin1(item));
    // Only the leading items are compared, so longer offers still pass. Every item, listed or not,
    // must carry a non-empty hint.
    EXPECT_EQ(got.mid(0, expected.size()), expected) << c.text;
    for (const CompletionItem& item : offer->items)
        EXPECT_FALSE(item.hint.isEmpty()) << item.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Positions, CompletionTest, testing::ValuesIn(kCases));

} // namespace

// Expected order: the regex's named group num, then the match's own vars when and f, then the form
// field f.who taken from the layout's [[who]], then the global signature. The next match's "other"
// is left out. Each item's suffix "}}" closes the open braces.
TEST(Completion, VariablesInScopeAfterBraces) {
    const auto offer = at("matches:\n  - regex: \":(?P<num>\\\\d+)x\"\n    replace: \"{{ |\"\n"
                          "    vars:\n      - name: when\n        type: date\n"
                          "      - name: f\n        type: form\n        params:\n"
                          "          layout: \"Hi [[who]]\"\n  - trigger: \":z\"\n"
                          "    replace: z\n    vars:\n      - name: other\n        type: echo\n",
                          false, {QStringLiteral("signature")});
    EXPECT_EQ(texts(offer),
              QStringList({QStringLiteral("num"), QStringLiteral("when"), QStringLiteral("f"),
                           QStringLiteral("f.who"), QStringLiteral("signature")}));
    EXPECT_EQ(offer->items.front().suffix, QStringLiteral("}}"));
    EXPECT_EQ(offer->items[1].hint, QStringLiteral("variable of this match (date)"));
}

// No offer is made in free replace text, inside a comment, on a blank line without an explicit
// request, or after an unknown key prefix such as xyz.
TEST(Completion, NothingWhereNoKeyOrValueGoes) {
    for (const char* text :
         {"matches:\n  - trigger: \":a\"\n    replace: some te|", // free text
          "matches:\n  - trigger: \":a\"\n    replace: x\n    |", // typing spaces
          "# a comm|", "matches:\n  - trigger: \":a\"\n    replace: x\n    xyz|"})
        EXPECT_FALSE(at(text).has_value()) << text;
}
