/*
 * Checks the match-file readers against parsed YAML: trigger tests on single matches, the text
 * shown for a triggers list, the counting of form and script vars, and the rule that documents of
 * an unexpected shape read as having no matches or imports. The kMatches fixture holds one match
 * per case, indexed as its inline comments give.
 */
#include "core/model/MatchFile.h"
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::model;
using mw::yaml::parseYaml;
using mw::yaml::YamlDocument;

namespace {

// Parses fixture text and throws with the parser's message on failure, so a broken fixture cannot
// pass as an empty document.
YamlDocument load(const char* text) {
    auto document = parseYaml(text);
    if (!document)
        throw std::runtime_error(document.error().message.toStdString());
    return std::move(*document);
}

// Parsed once and shared by every test; the inline comments give each match's index.
const YamlDocument kMatches = load("matches:\n"
                                   "  - trigger: ''\n"            // 0: empty trigger
                                   "    regex: 'a(?P<x>b)'\n"     //    and a regex
                                   "  - triggers: [':a', ':b']\n" // 1
                                   "  - triggers: [{k: v}, '']\n" // 2: no text in triggers
                                   "  - triggers: []\n"           // 3
                                   "  - trigger: [x]\n"           // 4: not a scalar
                                   "  - replace: only\n"          // 5
                                   "  - triggers: {a: b}\n"       // 6: a mapping
                                   "  - form: 'Hi [[name]]'\n"    // 7
                                   "    vars:\n"
                                   "      - {name: f, type: form}\n"
                                   "      - {name: s, type: script}\n"
                                   "      - {name: S, type: Script}\n"
                                   "      - {name: t, type: shell}\n");

} // namespace

// Match 0 shows that an empty trigger still counts as present and scalar, and match 4 is present
// but not scalar. Match 2 has a triggers list with no element that has text, and match 3's empty
// list counts as no multi trigger at all.
TEST(MatchFile, TriggerTestsOfEachReader) {
    const auto matches = matchesOf(kMatches);
    ASSERT_EQ(matches.count(), 8);
    struct Row {
        int match;
        bool present, text, scalar, anyMulti, multiWithText;
    };
    // present/text/scalar look at `trigger`; anyMulti/multiWithText at `triggers`.
    const Row rows[] = {
        {0, true, false, true, false, false},   {1, false, false, false, true, true},
        {2, false, false, false, true, false},  {3, false, false, false, false, false},
        {4, true, false, false, false, false},  {5, false, false, false, false, false},
        {6, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        const auto match = matches.element(row.match);
        EXPECT_EQ(isPresent(match, keys::trigger), row.present) << row.match;
        EXPECT_EQ(hasText(match, keys::trigger), row.text) << row.match;
        EXPECT_EQ(hasScalarTrigger(match, keys::trigger), row.scalar) << row.match;
        EXPECT_EQ(hasAnyMultiTrigger(match), row.anyMulti) << row.match;
        EXPECT_EQ(hasMultiTriggerWithText(match), row.multiWithText) << row.match;
    }
    // The empty trigger does not hide the regex key of the same match.
    EXPECT_TRUE(hasText(matches.element(0), keys::regex));
}

TEST(MatchFile, MultiTriggerText) {
    const auto matches = matchesOf(kMatches);
    EXPECT_EQ(multiTriggerText(matches.element(1)), QStringLiteral("[:a, :b]"));
    // A mapping element reads as empty text: ", " with nothing before it.
    EXPECT_EQ(multiTriggerText(matches.element(2)), QStringLiteral("[, ]"));
    // An empty list, and a mapping under triggers, both give an empty string rather than "[]".
    EXPECT_EQ(multiTriggerText(matches.element(3)), QString());
    EXPECT_EQ(multiTriggerText(matches.element(6)), QString());
}

TEST(MatchFile, FormsAndScriptsAreCountedByExactType) {
    // Only the exact lower-case type name counts, so "Script" and "shell" add nothing to the
    // script count.
    const auto counts = countFormsAndScripts(matchesOf(kMatches).element(7));
    EXPECT_EQ(counts.forms, 2);
    EXPECT_EQ(counts.scripts, 1);
}

// A top-level sequence, a mapping or a scalar under matches, a scalar under imports and a scalar
// document all parse. Each must read as zero matches and zero imports rather than fail.
TEST(MatchFile, UnexpectedShapesReadAsFilesWithoutMatches) {
    const char* texts[] = {"- a\n- b\n", "matches: {trigger: a}\n", "matches: text\n",
                           "imports: a.yml\n", "just a scalar\n"};
    for (const char* text : texts) {
        const auto document = load(text);
        EXPECT_EQ(matchesOf(document).count(), 0) << text;
        EXPECT_EQ(importsOf(document).count(), 0) << text;
    }
}
