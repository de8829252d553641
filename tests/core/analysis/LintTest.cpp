/*
 * Lints YAML match texts as Espanso would read them and checks each lint rule against a fixture:
 * the hit must give the rule's finding at a set line, with a set piece of message and the rule's
 * own severity, and the near miss must give none of it. lintSet lints each text with lintDocument,
 * then adds the findings lintFileSet makes over the whole set. Rules that need real files
 * (unreadable, missing-image, relative-image-path, missing-import) are tried on files written to a
 * TempDir and read with lintFile. Further tests cover texts that load cleanly, aliased nodes,
 * suggestKey's typo hints, the folder walk of espansoFileSet and the JSON, text and GitHub forms
 * of a report.
 */
#include "core/analysis/LintDocument.h"
#include "core/analysis/LintFileSet.h"
#include "core/analysis/LintRun.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace mw::analysis;
using mw::test::TempDir;

namespace {

// Lints texts as one set of files named a.yml, b.yml, ... and returns every finding.
std::vector<LintFinding> lintSet(const std::vector<QByteArray>& texts) {
    // Each text becomes one DocumentLint; the vector is filled completely before any pointer to
    // its elements is taken.
    std::vector<DocumentLint> documents;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        LintInput input;
        // The index is added to 'a', so index 0 gives a.yml and index 1 gives b.yml; fixtures that
        // quote "b.yml:2" rely on the second text being linted second.
        input.file = QString(QChar(u'a' + static_cast<char16_t>(i))) + QStringLiteral(".yml");
        // The names are made up and no such files exist, so checks against the disk are turned off
        // here.
        input.checkFiles = false;
        documents.push_back(lintDocument(texts[i], input));
    }
    // Pointers are taken only once documents has stopped growing; taking them inside the first
    // loop would let a later push_back reallocate and leave them dangling.
    std::vector<const DocumentLint*> set;
    for (const DocumentLint& document : documents)
        set.push_back(&document);
    // Findings over the whole set come first, then each document's own findings in file order; the
    // rule test looks only at the first finding of a rule, so this order decides which line it
    // compares.
    std::vector<LintFinding> findings = lintFileSet(set);
    for (const DocumentLint& document : documents)
        findings.insert(findings.end(), document.findings.begin(), document.findings.end());
    return findings;
}

// Keeps the findings of one rule in their original order, comparing the QString id with a Latin-1
// view of the C string.
std::vector<LintFinding> withRule(const std::vector<LintFinding>& findings, const char* rule) {
    std::vector<LintFinding> out;
    for (const LintFinding& f : findings)
        if (f.rule == QLatin1StringView(rule))
            out.push_back(f);
    return out;
}

// Hit and miss are each linted as a separate set, so a near miss may bring its own second file, as
// the undefined-variable case does with a global_vars file that defines `name`.
struct RuleCase {
    const char* rule;
    std::vector<QByteArray> hit;  // files that must give the finding
    int line;                     // where (in the first file holding it)
    const char* messagePart;      // a piece of its message
    std::vector<QByteArray> miss; // a near miss that must not
};

// One fixture per rule: the finding it must give, and a near miss it must not.
const RuleCase kRuleCases[] = {
    {"yaml-syntax",
     {"matches:\n  - trigger: :a\n    replace: x: y\n"},
     3,
     "mapping values are not allowed",
     {"matches:\n  - trigger: :a\n    replace: \"x: y\"\n"}},
    {"not-utf8",
     {"matches:\n  - trigger: :e\n    replace: caf\xE9\n"},
     3,
     "UTF-8",
     {"matches:\n  - trigger: :e\n    replace: caf\xC3\xA9\n"}},
    {"wrong-type",
     {"matches:\n  - triggers: {\"ipsl\", \"ilat\"}\n    replace: x\n"},
     2,
     "`triggers` must be a list of texts, not a mapping",
     {"matches:\n  - triggers: [\"ipsl\", \"ilat\"]\n    replace: x\n"}},
    {"wrong-type",
     {"matches:\n  - trigger: :a\n    replace: x\n    word: yes\n"},
     4,
     "`word` must be true or false",
     {"matches:\n  - trigger: :a\n    replace: x\n    word: true\n"}},
    {"wrong-type",
     {"matches:\n  - trigger: [a, b]\n    replace: x\n"},
     2,
     "`trigger` must be a text",
     {"matches:\n  - trigger: 123\n    replace: 456\n"}},
    {"duplicate-key",
     {"matches:\n  - trigger: :a\n    replace: x\n    replace: y\n"},
     4,
     "`replace` is given twice",
     {"matches:\n  - trigger: :a\n    replace: x\n    note: y\n    note: z\n"}},
    {"incomplete-variable",
     {"matches:\n  - trigger: :d\n    replace: \"{{d}}\"\n    vars:\n      - name: d\n"},
     5,
     "has no `type`",
     {"matches:\n  - trigger: :d\n    replace: \"{{d}}\"\n    vars:\n      - name: d\n"
      "        type: date\n"}},
    {"no-content",
     {"matches:\n  - trigger: :a\n    replace:\n"},
     2,
     "`replace` has no value",
     {"matches:\n  - trigger: :a\n    replace: \"\"\n"}},
    {"no-content",
     {"matches:\n  - trigger: :a\n    label: only a label\n"},
     2,
     "Espanso drops it",
     {"matches:\n  - trigger: :a\n    image_path: /x.png\n"}},
    {"empty-trigger",
     {"matches:\n  - triggers: [\":a\", \"\"]\n    replace: x\n"},
     2,
     "empty trigger in the `triggers` list",
     {"matches:\n  - triggers: [\":a\", \" \"]\n    replace: x\n"}},
    {"regex-invalid",
     {"matches:\n  - regex: \"(?<=a)b\"\n    replace: x\n"},
     2,
     "look-around",
     {"matches:\n  - regex: \"(?P<x>a)b\"\n    replace: \"{{x}}\"\n"}},
    {"regex-invalid",
     {"matches:\n  - regex: \"a(b\"\n    replace: x\n"},
     2,
     "does not compile",
     {"matches:\n  - regex: \"a\\\\(b\"\n    replace: x\n"}},
    {"unknown-key",
     {"matches:\n  - trigger: :a\n    replace: x\n    wrod: true\n"},
     4,
     "did you mean `word`?",
     {"matches:\n  - trigger: :a\n    replace: x\n    word: true\n"}},
    {"unknown-top-level-key",
     {"matchs:\n  - trigger: :a\n    replace: x\n"},
     1,
     "did you mean `matches`?",
     {"anchors:\n  - &r x\nmatches:\n  - trigger: :a\n    replace: *r\n"}},
    {"unknown-variable-key",
     {"global_vars:\n  - name: d\n    type: date\n    format: \"%Y\"\n"},
     4,
     "params of the type go under `params:`",
     {"global_vars:\n  - name: d\n    type: date\n    params:\n      format: \"%Y\"\n"}},
    {"unknown-variable-type",
     {"global_vars:\n  - name: d\n    type: dat\n"},
     3,
     "did you mean `date`?",
     {"global_vars:\n  - name: d\n    type: dummy\n"}},
    {"unknown-param",
     {"global_vars:\n  - name: d\n    type: date\n    params:\n      format: \"%Y\"\n"
      "      word: true\n"},
     6,
     "they read format, offset, locale",
     {"global_vars:\n  - name: d\n    type: date\n    params:\n      format: \"%Y\"\n"
      "      locale: de-DE\n"}},
    {"unknown-form-field-key",
     {"matches:\n  - trigger: :f\n    form: \"[[n]]\"\n    form_fields:\n      n:\n"
      "        multilines: true\n"},
     6,
     "did you mean `multiline`?",
     {"matches:\n  - trigger: :f\n    form: \"[[n]]\"\n    form_fields:\n      n:\n"
      "        multiline: true\n"}},
    {"bad-value",
     {"matches:\n  - trigger: :a\n    replace: x\n    propagate_case: true\n"
      "    uppercase_style: capitalise\n"},
     5,
     "not one of uppercase, capitalize, capitalize_words",
     {"matches:\n  - trigger: :a\n    replace: x\n    propagate_case: true\n"
      "    uppercase_style: Capitalize\n"}},
    {"ignored-key",
     {"matches:\n  - trigger: :a\n    triggers: [\":b\"]\n    replace: x\n"},
     3,
     "`triggers` is ignored",
     {"matches:\n  - triggers: [\":a\", \":b\"]\n    replace: x\n"}},
    {"ignored-key",
     {"matches:\n  - trigger: :a\n    replace: x\n    markdown: \"**x**\"\n"},
     4,
     "`markdown` is ignored: the match also has `replace`",
     {"matches:\n  - trigger: :a\n    markdown: \"**x**\"\n    paragraph: true\n"}},
    {"retired-key",
     {"matches:\n  - trigger: :a\n    replace: x\n    passive_only: true\n"},
     4,
     "no longer read",
     {"matches:\n  - trigger: :a\n    replace: x\n    force_clipboard: true\n"}},
    {"config-key",
     {"backend: Clipboard\nmatches:\n  - trigger: :a\n    replace: x\n"},
     1,
     "configuration key",
     {"imports:\n  - a.yml\nmatches:\n  - trigger: :a\n    replace: x\n"}},
    {"no-trigger",
     {"matches:\n  - replace: only found by searching\n"},
     2,
     "add a trigger or a label",
     {"matches:\n  - replace: only found by searching\n    label: Signature\n"}},
    {"uppercase-without-propagate",
     {"matches:\n  - trigger: :a\n    replace: x\n    uppercase_style: capitalize\n"},
     4,
     "without `propagate_case: true`",
     {"matches:\n  - trigger: :a\n    replace: x\n    uppercase_style: capitalize\n"
      "    propagate_case: true\n"}},
    {"shadowed-trigger",
     {"matches:\n  - trigger: :ab\n    replace: x\n  - trigger: :a\n    replace: y\n"},
     2,
     "`:a` (line 4) expands first",
     {"matches:\n  - trigger: :ab\n    replace: x\n  - trigger: :a\n    replace: y\n"
      "    word: true\n"}},
    {"shadowed-trigger",
     // A word trigger still fires inside a longer trigger when a separator follows it there.
     {"matches:\n  - trigger: :a b\n    replace: x\n  - trigger: :a\n    replace: y\n"
      "    right_word: true\n"},
     2,
     "rename one of them",
     {"matches:\n  - trigger: :ab\n    replace: x\n  - trigger: :a\n    replace: y\n"
      "    left_word: true\n    right_word: true\n  - trigger: x:a b\n    replace: z\n"}},
    {"shadowed-trigger",
     // Across files, and inside the longer trigger, not only at its start.
     {"matches:\n  - trigger: xbtwx\n    replace: x\n", "matches:\n  - trigger: btw\n"
                                                        "    replace: by the way\n"},
     2,
     "`btw` (b.yml:2)",
     {"matches:\n  - trigger: xbtw\n    replace: x\n", "matches:\n  - trigger: btw\n"
                                                       "    replace: by the way\n"}},
    {"duplicate-trigger",
     {"matches:\n  - trigger: :a\n    replace: x\n", "matches:\n  - trigger: :a\n    replace: x\n"},
     2,
     "same expansion (also at b.yml:2)",
     {"matches:\n  - trigger: :a\n    replace: x\n",
      "matches:\n  - trigger: :A\n    replace: x\n"}},
    {"ambiguous-trigger",
     {"matches:\n  - trigger: :sig\n    replace: Ann\n  - trigger: :sig\n    replace: Bob\n"},
     2,
     "defined 2 times with different expansions",
     {"matches:\n  - trigger: :sig\n    replace: Ann\n  - trigger: :sig2\n    replace: Bob\n"}},
    {"undefined-variable",
     {"matches:\n  - trigger: :n\n    replace: \"Hi {{name}}\"\n"},
     3,
     "no variable of the match and no global variable is called `name`",
     {"matches:\n  - trigger: :n\n    replace: \"Hi {{name}}\"\n",
      "global_vars:\n  - name: name\n    type: echo\n    params:\n      echo: Ann\n"}},
    {"undefined-variable",
     {"matches:\n  - regex: \":(?P<n>\\\\d+)x\"\n    replace: \"{{m}}\"\n"},
     3,
     "`m`",
     {"matches:\n  - regex: \":(?P<n>\\\\d+)x\"\n    replace: \"{{n}}\"\n"}},
    {"legacy-form-syntax",
     {"matches:\n  - trigger: :f\n    form: \"Hi {{name}}\"\n    form_fields:\n      name:\n"
      "        default: Ann\n"},
     3,
     "written [[name]]",
     {"matches:\n  - trigger: :f\n    form: \"Hi [[name]]\"\n    form_fields:\n      name:\n"
      "        default: Ann\n"}},
    {"form-field-not-in-layout",
     {"matches:\n  - trigger: :f\n    form: \"Hi [[name]]\"\n    form_fields:\n      nmae:\n"
      "        default: Ann\n"},
     5,
     "no field `nmae`",
     // A layout that takes variables may get its fields from them.
     {"matches:\n  - trigger: :f\n    replace: \"{{f.x}}\"\n    vars:\n      - name: f\n"
      "        type: form\n        params:\n          layout: \"{{g}}\"\n          fields:\n"
      "            x:\n              multiline: true\n",
      "global_vars:\n  - name: g\n    type: echo\n    params:\n      echo: \"[[x]]\"\n"}},
    {"repeated-cursor",
     {"matches:\n  - trigger: :a\n    replace: \"<$|$>$|$\"\n"},
     3,
     "appears 2 times",
     {"matches:\n  - trigger: :a\n    replace: \"<$|$>\"\n"}},
    {"regex-dialect",
     {"matches:\n  - regex: \"a\\\\:b\"\n    replace: x\n"},
     2,
     "refuse escaped characters",
     {"matches:\n  - regex: \"a:b\\\\.\"\n    replace: x\n"}},
    {"legacy-package-keys",
     {"name: old\nparent: default\nmatches:\n  - trigger: :a\n    replace: x\n"},
     1,
     "`name`, `parent`",
     {"matches:\n  - trigger: :a\n    replace: x\n"}},
};

// Value-parameterised fixture: one test instance per entry of kRuleCases.
class LintRuleTest : public testing::TestWithParam<RuleCase> {};

// Only the first finding of the rule is checked; later findings of the same rule in the hit texts
// may have any line or message.
TEST_P(LintRuleTest, FindsItAndLeavesTheNearMissAlone) {
    const RuleCase& c = GetParam();
    const std::vector<LintFinding> hits = withRule(lintSet(c.hit), c.rule);
    // Stops this instance when the rule gave nothing, since hits.front() below needs at least one
    // element.
    ASSERT_FALSE(hits.empty()) << c.rule;
    EXPECT_EQ(hits.front().line, c.line) << hits.front().message.toStdString();
    EXPECT_TRUE(hits.front().message.contains(QString::fromUtf8(c.messagePart)))
        << hits.front().message.toStdString();
    // findLintRule's result is dereferenced unchecked, so every rule id in kRuleCases must be a
    // rule the linter knows.
    EXPECT_EQ(hits.front().severity, findLintRule(c.rule)->severity);
    // Every finding of the near miss is looked at, so other rules may still fire on it, but none
    // may carry this rule's id.
    for (const LintFinding& f : lintSet(c.miss))
        EXPECT_NE(f.rule, QLatin1StringView(c.rule)) << f.message.toStdString();
}

// ValuesIn makes one test per array entry, so a rule with several entries, such as wrong-type with
// three, is tried once per entry.
INSTANTIATE_TEST_SUITE_P(Rules, LintRuleTest, testing::ValuesIn(kRuleCases));

} // namespace

// Adding a rule to lintRules without an entry in kRuleCases fails here, except for the four rules
// that read the disk and are covered by the next test.
TEST(Lint, EveryRuleHasAFixture) {
    for (const LintRule& rule : lintRules()) {
        if (rule.id == "unreadable" || rule.id == "missing-image" ||
            rule.id == "relative-image-path" || rule.id == "missing-import")
            continue; // need files on disk: tested below
        const bool covered =
            std::ranges::any_of(kRuleCases, [&](const RuleCase& c) { return c.rule == rule.id; });
        EXPECT_TRUE(covered) << rule.id;
    }
}

TEST(Lint, FileRulesLookAtTheDiskAsEspansoResolvesPaths) {
    TempDir dir;
    dir.write(QStringLiteral("espanso/match/img/here.png"), "png");
    dir.write(QStringLiteral("espanso/match/other.yml"), "matches: []\n");
    const QString file =
        dir.write(QStringLiteral("espanso/match/base.yml"),
                  "imports:\n  - other.yml\n  - gone.yml\nmatches:\n"
                  "  - trigger: :one\n    image_path: \"$CONFIG/match/img/here.png\"\n"
                  "  - trigger: :two\n    image_path: \"$CONFIG/match/img/gone.png\"\n"
                  "  - trigger: :three\n    image_path: img/here.png\n");
    // lintFile reads base.yml from disk; the findings must be exactly these three, in this order,
    // so any extra finding fails the comparison.
    const DocumentLint lint = lintFile(file);
    std::vector<std::pair<QString, int>> got;
    for (const LintFinding& f : lint.findings)
        got.emplace_back(f.rule, f.line);
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("missing-import"), 3},
        {QStringLiteral("missing-image"), 8},
        {QStringLiteral("relative-image-path"), 10}};
    EXPECT_EQ(got, expected);
    // For espanso/match/base.yml the config folder is the espanso folder that holds match, the
    // same folder $CONFIG resolved to above.
    EXPECT_EQ(espansoConfigFolderOf(file), dir.filePath(QStringLiteral("espanso")));
    // A path with no file behind it yields an unreadable finding rather than an empty list.
    EXPECT_EQ(lintFile(dir.filePath(QStringLiteral("nothing.yml"))).findings.front().rule,
              QStringLiteral("unreadable"));
}

// Each text is linted alone and must give no finding of any rule at all, not only no error.
TEST(Lint, FilesEspansoLoadsWithoutComplaint) {
    // Empty, comments only, a null root, a matches key without value: all load.
    for (const QByteArray& text : {QByteArray(), QByteArray("# just a note\n\n  # indented\n"),
                                   QByteArray("~\n"), QByteArray("matches:\n")})
        EXPECT_TRUE(lintSet({text}).empty()) << text.toStdString();
    // A root that is a list does not.
    EXPECT_EQ(withRule(lintSet({"- trigger: :a\n  replace: x\n"}), "wrong-type").size(), 1u);
}

// The misspelt wrod sits once in the anchored node, which both *m aliases reuse; unknown-key has
// to follow the node, not its uses, while trigger checks see one match per use.
TEST(Lint, AnAliasedNodeIsReportedOnce) {
    const auto findings = lintSet({"anchors:\n  - &m\n    trigger: :a\n    replace: x\n"
                                   "    wrod: true\nmatches:\n  - *m\n  - *m\n"});
    EXPECT_EQ(withRule(findings, "unknown-key").size(), 1u);
    // The two uses are the same match twice: one trigger repeated with its expansion.
    EXPECT_EQ(withRule(findings, "duplicate-trigger").size(), 2u);
}

// The three hits are a swapped pair of letters, a difference in letter case and a missing
// underscore; capitalize_words and id are too far from every key, and an empty QString means no
// suggestion.
TEST(Lint, SuggestsOnlyLikelyTypos) {
    const QStringList keys = {QStringLiteral("word"), QStringLiteral("replace"),
                              QStringLiteral("propagate_case")};
    EXPECT_EQ(suggestKey(QStringLiteral("wrod"), keys), QStringLiteral("word"));
    EXPECT_EQ(suggestKey(QStringLiteral("Replace"), keys), QStringLiteral("replace"));
    EXPECT_EQ(suggestKey(QStringLiteral("propagatecase"), keys), QStringLiteral("propagate_case"));
    EXPECT_EQ(suggestKey(QStringLiteral("capitalize_words"), keys), QString());
    EXPECT_EQ(suggestKey(QStringLiteral("id"), keys), QString());
}

// Checks that the folder walk descends into m/sub, drops files whose names start with an
// underscore, and reports an input that does not exist through missing instead of dropping it
// silently.
TEST(Lint, FolderSetSkipsUnderscoreFilesAndFormatsReports) {
    TempDir dir;
    dir.write(QStringLiteral("m/base.yml"), "matches:\n  - trigger: :a\n    replace: x\n"
                                            "    wrod: true\n");
    dir.write(QStringLiteral("m/_disabled.yml"), "matches:\n  - trigger: :a\n    replace: x\n");
    dir.write(QStringLiteral("m/sub/more.yml"), "matches:\n  - trigger: \"a,b\"\n    replace:\n");
    QStringList missing;
    const QStringList files = espansoFileSet(
        {dir.filePath(QStringLiteral("m")), dir.filePath(QStringLiteral("x.yml"))}, &missing);
    // Files come back as full paths, base.yml before sub/more.yml.
    EXPECT_EQ(files, QStringList({dir.filePath(QStringLiteral("m/base.yml")),
                                  dir.filePath(QStringLiteral("m/sub/more.yml"))}));
    EXPECT_EQ(missing, QStringList{dir.filePath(QStringLiteral("x.yml"))});

    // base.yml gives unknown-key for wrod and more.yml gives no-content for its empty replace; the
    // quoted "a,b" trigger gives nothing, and the order follows the file list.
    const std::vector<LintFinding> findings = lintFiles(files);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].rule, QStringLiteral("unknown-key"));
    EXPECT_EQ(findings[1].rule, QStringLiteral("no-content"));

    // lintJson gives a JSON array with one object per finding; severity is written in lower case.
    const QJsonArray json = QJsonDocument::fromJson(lintJson(findings)).array();
    ASSERT_EQ(json.size(), 2);
    const QJsonObject first = json[0].toObject();
    EXPECT_EQ(first[QStringLiteral("file")].toString(), files[0]);
    EXPECT_EQ(first[QStringLiteral("line")].toInt(), 4);
    // The column is 1-based: "    wrod" has four spaces of indent, so the key starts at column 5.
    EXPECT_EQ(first[QStringLiteral("column")].toInt(), 5);
    EXPECT_EQ(first[QStringLiteral("rule")].toString(), QStringLiteral("unknown-key"));
    EXPECT_EQ(first[QStringLiteral("severity")].toString(), QStringLiteral("warning"));

    // Text form is file:line:column: severity: message, one finding per line.
    const QString text = QString::fromUtf8(lintText(findings));
    EXPECT_TRUE(text.startsWith(files[0] + QStringLiteral(":4:5: warning: unknown match key "
                                                          "`wrod`")));
    // Annotations escape what the workflow command syntax reserves.
    const LintFinding odd{
        QStringLiteral("a,b:c.yml"),     2, 3, QStringLiteral("no-content"), Severity::Error,
        QStringLiteral("50% done\nnext")};
    // In the annotation's file property the comma and colon become %2C and %3A, since they
    // separate properties; in the message % becomes %25 and the newline %0A, so the annotation
    // stays on one line.
    EXPECT_EQ(lintGitHub({odd}),
              QByteArray("::error file=a%2Cb%3Ac.yml,line=2,col=3,title=no-content::50%25 "
                         "done%0Anext\n"));
}
