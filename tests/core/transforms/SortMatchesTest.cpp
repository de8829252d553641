/*
 * Checks sortMatches, which works on the file text rather than on a loaded document. It cuts the
 * matches section into pieces at each line that starts a match, sorts the pieces and writes them
 * after an eight-line header, each piece followed by an empty line. Settings can group the pieces
 * by kind in set positions and are read from the [Yaml] section of an INI file. Other tests cover
 * the two refusals: a file with no matches line, and a sorted text that would no longer load.
 */
#include "core/transforms/SortMatches.h"
#include "core/settings/IniFile.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

// The text after the eight header lines and the empty line, joined with "\n".
QString sortedBody(const char* input, const SortSettings& settings = {}) {
    // Folder "/f" and name "m.yml" give the "/f/m.yml" header line. Dropping nine parts removes
    // the eight header lines and the empty line after "matches:". A failure is returned as text so
    // that it shows in the comparison.
    const auto result = sortMatches(QString::fromUtf8(input), settings, QStringLiteral("/f"),
                                    QStringLiteral("m.yml"));
    if (!result)
        return QStringLiteral("FAILED: ") + result.error().text;
    return result->text().split(QStringLiteral("\r\n")).mid(9).join(u'\n');
}

SortSettings byKind() {
    SortSettings settings;
    settings.sortTypes = true;
    return settings;
}

struct SortCase {
    const char* name;
    bool sortTypes;
    const char* input;
    const char* expected;
};

class SortTable : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTable, GivesTheDescribedText) {
    const SortCase& c = GetParam();
    EXPECT_EQ(sortedBody(c.input, c.sortTypes ? byKind() : SortSettings{}),
              QString::fromUtf8(c.expected));
}

// Triggers are compared without their quotes, and capitals sort before small letters; a regex
// value sorts with the triggers unless kinds are grouped. Text after a match, whether a comment or
// a whole later section, moves with that match. A line that starts with another key, or holds a
// match start inside a value, cuts nothing. Runs of empty lines shrink to one and trailing blanks
// go, while the indentation stays. Text before the first match forms its own piece, with its
// leading blanks dropped.
const SortCase kSortCases[] = {
    {"TwoBasicMatches", false,
     "matches:\n  - trigger: b\n    replace: B\n  - trigger: a\n    replace: A\n",
     "  - trigger: a\n    replace: A\n\n  - trigger: b\n    replace: B\n\n"},
    {"QuotesIgnoredCapitalsFirst", false,
     "matches:\n- trigger: :b\n- trigger: ':a'\n- trigger: \":C\"\n",
     "- trigger: \":C\"\n\n- trigger: ':a'\n\n- trigger: :b\n\n"},
    {"KindsMixedWhenNotGrouped", false, "matches:\n  - trigger: z\n  - regex: a\n",
     "  - regex: a\n\n  - trigger: z\n\n"},
    {"GroupedByPositionBasicBeforeRegex", true, "matches:\n  - regex: a\n  - trigger: z\n",
     "  - trigger: z\n\n  - regex: a\n\n"},
    {"CommentGoesWithThePrecedingMatch", false,
     "matches:\n  - trigger: :zz\n  # about hi\n  - trigger: :hi\n",
     "  - trigger: :hi\n\n  - trigger: :zz\n  # about hi\n\n"},
    {"SectionAfterMatchesMovesWithTheLastOne", false,
     "matches:\n  - trigger: b\n  - trigger: a\nglobal_vars:\n  - name: g\n",
     "  - trigger: a\nglobal_vars:\n  - name: g\n\n  - trigger: b\n\n"},
    {"BlankLinesCollapseTrailingBlanksGo", false,
     "matches:\n  - trigger: b   \n\n\n\n  - trigger: a\n    replace: |\n      x\n\n      y\n",
     "  - trigger: a\n    replace: |\n      x\n\n      y\n\n  - trigger: b\n\n"},
    {"FourBlankIndentationKept", false, "matches:\n    - trigger: b\n    - {trigger: a}\n",
     "    - {trigger: a}\n\n    - trigger: b\n\n"},
    {"DashInColumn1KeepsColumn1", false, "matches:\n- trigger: b\n  replace: x\n- trigger: a\n",
     "- trigger: a\n\n- trigger: b\n  replace: x\n\n"},
    {"MatchNotStartingWithATriggerStaysInThePieceBefore", false,
     "matches:\n  - trigger: b\n  - replace: r\n    trigger: z\n  - trigger: a\n",
     "  - trigger: a\n\n  - trigger: b\n  - replace: r\n    trigger: z\n\n"},
    {"LeadingTextIsKeptAsAPiece", false, "matches:\n  # first\n  - trigger: a\n",
     "# first\n\n  - trigger: a\n\n"},
    {"NoMatchStartGivesOnePiece", false, "matches:\n  foo: bar\n", "foo: bar\n\n"},
    {"MatchStartInsideALineIsNoCut", false,
     "matches:\n  - trigger: b\n    replace: 'x - trigger: a'\n  - trigger: c\n",
     "  - trigger: b\n    replace: 'x - trigger: a'\n\n  - trigger: c\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SortTable, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SortMatches, HeaderAndLayout) {
    // The x key above the matches line is left out of the output.
    const auto result = sortMatches(u"x: 1\r\nmatches:\r\n- trigger: a\r\n", {},
                                    QStringLiteral("/f"), QStringLiteral("m.yml"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text(),
              QStringLiteral("# Matches section sorted from file:\r\n"
                             "# /f/m.yml\r\n"
                             "# After review update matches section in original file\r\n"
                             "# PLEASE NOTE THE FOLLOWING:\r\n"
                             "# Comments with # above a trigger sort with preceding "
                             "trigger\r\n"
                             "# Imports and global_vars sections may follow matches "
                             "section\r\n"
                             "---\r\nmatches:\r\n\r\n- trigger: a\r\n\r\n"));
}

TEST(SortMatches, NoMatchesLineIsRefused) {
    const auto result = sortMatches(u"imports:\n", {}, {}, {});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().caption, QStringLiteral("No matches section"));
    EXPECT_EQ(result.error().text, QStringLiteral("No matches section found in current file"));
}

// A sorted text that would not load (its anchor left on the "matches:" line, an alias moved
// above its anchor) is a parser report, never a result; a file that did not load to begin with
// is sorted as text.
TEST(SortMatches, ASortThatWouldNotLoadIsAParserReport) {
    // In the first input the anchor sits on the matches line, which the header rewrites. In the
    // second, sorting puts trigger a, which holds the alias, above the anchor in trigger b.
    const char* broken[] = {
        "matches: &m\n  - trigger: b\n    replace: B\nimports: *m\n",
        "matches:\n  - trigger: b\n    replace: &r B\n  - trigger: a\n    replace: *r\n",
    };
    for (const char* input : broken) {
        SCOPED_TRACE(input);
        const auto result = sortMatches(QString::fromUtf8(input), {}, QStringLiteral("/f"),
                                        QStringLiteral("m.yml"));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, TransformFailure::Kind::ParserReport);
        EXPECT_TRUE(result.error().text.startsWith(
            QStringLiteral("YAML parser error on sorting file:\r\n/f/m.yml\r\n")));
    }
    // An input that already fails to load is not held to this check and is sorted as text.
    EXPECT_TRUE(sortMatches(u"matches:\n  - trigger: [\n", {}, {}, {}).has_value());
}

TEST(SortMatches, PositionsOrderTheGroupsAndAnOutOfRangeKindStartsNoPiece) {
    // With regex at position 0 and single at 3, the regex item comes first and the flow item moves
    // to the end, behind trigger b. Setting multi to 7 leaves the triggers item without a piece of
    // its own, so it stays under trigger b.
    SortSettings settings = byKind();
    settings.regex = 0;
    settings.single = 3;
    EXPECT_EQ(sortedBody("matches:\n- {trigger: a}\n- trigger: b\n- regex: c\n", settings),
              QStringLiteral("- regex: c\n\n- trigger: b\n\n- {trigger: a}\n\n"));
    settings.multi = 7;
    EXPECT_EQ(sortedBody("matches:\n- trigger: b\n- triggers: [x]\n- trigger: a\n", settings),
              QStringLiteral("- trigger: a\n\n- trigger: b\n- triggers: [x]\n\n"));
}

TEST(SortMatches, SettingsComeFromTheYamlSection) {
    // Keys are read from the [Yaml] section; an empty file gives the defaults, with sortTypes off
    // and basic at 1.
    const auto ini = settings::IniFile::fromBytes(
        "[Yaml]\r\nSortTypes=1\r\nSortSingle=3\r\nSortBasic=2\r\nSortMulti=1\r\nSortRegex=0\r\n");
    const SortSettings settings = SortSettings::fromIni(ini);
    EXPECT_TRUE(settings.sortTypes);
    EXPECT_EQ(settings.single, 3);
    EXPECT_EQ(settings.basic, 2);
    EXPECT_EQ(settings.multi, 1);
    EXPECT_EQ(settings.regex, 0);
    const SortSettings defaults = SortSettings::fromIni(settings::IniFile{});
    EXPECT_FALSE(defaults.sortTypes);
    EXPECT_EQ(defaults.basic, 1);
}

TEST(SortMatches, ManyMatchesAllKept) {
    // Triggers are zero-padded to three digits, from t150 down to t001, so text order matches
    // number order and the input starts fully reversed.
    QString input = QStringLiteral("matches:\n");
    for (int i = 150; i > 0; --i)
        input += QStringLiteral("  - trigger: t%1\n    replace: r\n").arg(i, 3, 10, QChar(u'0'));
    const auto result = sortMatches(input, {}, {}, {});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text().count(QStringLiteral("  - trigger: t")), 150);
    EXPECT_LT(result->text().indexOf(QStringLiteral("t001")),
              result->text().indexOf(QStringLiteral("t150")));
}

} // namespace
} // namespace mw::transforms
