/*
 * Checks parseYaml on its error messages, on empty input, on reading the resulting tree, on
 * aliases and merge keys, on multi-document input, on UTF-16 input, on source marks and on
 * cancellation. Error messages give the line counted from one and the column counted from zero.
 * Every tree operation gives null, 0 or empty where there is nothing to read, and never fails.
 */
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using mw::yaml::NodeKind;
using mw::yaml::parseYaml;
using mw::yaml::ScalarStyle;

namespace {

// Turns a successful load into "<loaded>", so a case that parses by mistake shows clearly in the
// comparison.
QString failureOf(const QByteArray& bytes) {
    const auto result = parseYaml(bytes);
    return result ? QStringLiteral("<loaded>") : result.error().message;
}

struct FailureCase {
    const char* name;
    QByteArray input;
    QString message;
};

} // namespace

TEST(YamlLoader, FailureMessagesArePositionalWithLineFromOneAndColumnFromZero) {
    const FailureCase cases[] = {
        {"scanner error on the fourth line",
         "matches:\n  - trigger: a\n    replace: b\n  - trigger: x: y\n",
         QStringLiteral(
             "(4:14) YAML Scanner Error: mapping values are not allowed in this context")},
        {"parser error", "matches:\n  - a\n b: c\n",
         QStringLiteral("(3:1) YAML Parser Error: did not find expected key")},
        {"comment only", "# nothing here\n",
         QStringLiteral("(2:0) Expected document start event in YAML source")},
        {"blank lines only", "\n\n   \n",
         QStringLiteral("(4:0) Expected document start event in YAML source")},
        {"byte-order mark only", "\xEF\xBB\xBF",
         QStringLiteral("(1:0) Expected document start event in YAML source")},
        {"undefined alias", "a: *nowhere\n",
         QStringLiteral("(1:3) YAML Composer Error: found undefined alias")},
        {"invalid UTF-8 points at the bad byte", "a: ok\nb: caf\xE9\n",
         QStringLiteral("(2:6) YAML Reader Error: incomplete UTF-8 octet sequence")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(c.input), c.message) << c.name;
}

TEST(YamlLoader, ZeroBytesGiveAnEmptyDocumentNotAnError) {
    // Zero bytes give an empty document, unlike input that holds only comments or blank lines,
    // which fails.
    const auto document = parseYaml(QByteArray());
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->isEmpty());
    EXPECT_TRUE(document->root().isNull());
    EXPECT_EQ(document->root().lookup("matches").count(), 0);
}

TEST(YamlLoader, TreeOperationsAreTotal) {
    const auto document = parseYaml("matches:\n"
                                    "  - trigger: ':a'\n"
                                    "    replace: \"x\\ty\"\n"
                                    "  - triggers: [one, two]\n"
                                    "    replace: |\n"
                                    "      line\n"
                                    "  - plain\n");
    ASSERT_TRUE(document.has_value());
    const auto matches = document->root().lookup("matches");
    ASSERT_EQ(matches.kind(), NodeKind::Sequence);
    EXPECT_EQ(matches.count(), 3);
    EXPECT_EQ(matches.element(0).lookup("trigger").text(), QStringLiteral(":a"));
    EXPECT_EQ(matches.element(0).lookup("trigger").scalarStyle(), ScalarStyle::SingleQuoted);
    EXPECT_EQ(matches.element(0).lookup("replace").text(), QStringLiteral("x\ty"));
    EXPECT_EQ(matches.element(0).lookup("replace").scalarStyle(), ScalarStyle::DoubleQuoted);
    EXPECT_EQ(matches.element(1).lookup("replace").scalarStyle(), ScalarStyle::Literal);
    EXPECT_EQ(matches.element(1).lookup("replace").text(), QStringLiteral("line\n"));
    EXPECT_TRUE(matches.element(1).lookup("triggers").isFlow());
    EXPECT_EQ(matches.element(1).lookup("triggers").element(1).text(), QStringLiteral("two"));
    // Out of range, wrong kind, missing key: null, 0 or empty, never a failure.
    EXPECT_TRUE(matches.element(3).isNull());
    EXPECT_TRUE(matches.element(-1).isNull());
    EXPECT_TRUE(matches.element(2).lookup("trigger").isNull());
    EXPECT_EQ(matches.element(2).count(), 0);
    EXPECT_TRUE(matches.lookup("trigger").isNull());
    EXPECT_EQ(matches.text(), QString());
    EXPECT_EQ(document->root().lookup("Matches").count(), 0) << "keys are case-sensitive";
    EXPECT_EQ(document->root().keyAt(0).text(), QStringLiteral("matches"));
}

TEST(YamlLoader, AliasGivesItsAnchorsTextAndMergeKeysAreNotExpanded) {
    const auto document = parseYaml("base: &b {trigger: ':x', replace: &r hello}\n"
                                    "copy: *r\n"
                                    "merged:\n"
                                    "  <<: *b\n"
                                    "  label: own\n");
    ASSERT_TRUE(document.has_value());
    const auto root = document->root();
    EXPECT_EQ(root.lookup("copy").kind(), NodeKind::Alias);
    EXPECT_EQ(root.lookup("copy").text(), QStringLiteral("hello"));
    EXPECT_EQ(root.lookup("base").anchor(), QStringLiteral("b"));
    // "<<" is kept as an ordinary key, so the pairs of *b are not copied into "merged".
    EXPECT_TRUE(root.lookup("merged").lookup("trigger").isNull());
    EXPECT_EQ(root.lookup("merged").lookup("label").text(), QStringLiteral("own"));
}

TEST(YamlLoader, OnlyTheFirstDocumentIsRead) {
    // The second document is not valid, but parsing stops after the first, so no error is raised.
    const auto document = parseYaml("matches:\n  - trigger: one\n---\nmatches: [broken\n");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->root().lookup("matches").count(), 1);
}

TEST(YamlLoader, Utf16WithByteOrderMarkIsRead) {
    const QString text = QStringLiteral("matches:\n  - trigger: caf\u00e9\n");
    // UTF-16LE: the mark FF FE, then each code unit's low byte followed by its high byte.
    QByteArray le("\xFF\xFE", 2);
    for (QChar c : text) {
        le.append(static_cast<char>(c.unicode() & 0xFF));
        le.append(static_cast<char>(c.unicode() >> 8));
    }
    const auto document = parseYaml(le);
    ASSERT_TRUE(document.has_value()) << document.error().message.toStdString();
    EXPECT_EQ(document->root().lookup("matches").element(0).lookup("trigger").text(),
              QStringLiteral("caf\u00e9"));
}

TEST(YamlLoader, MarksAreKeptOnlyWhenAskedFor) {
    const QByteArray text("matches:\n  - trigger: caf\xC3\xA9\n    replace: x\n");
    mw::yaml::ParseOptions options;
    options.keepMarks = true;
    const auto marked = parseYaml(text, options);
    ASSERT_TRUE(marked.has_value());
    const auto match = marked->root().lookup("matches").element(0);
    EXPECT_EQ(match.keyAt(1).mark().line, 2u);
    EXPECT_EQ(match.keyAt(1).mark().column, 4u);
    EXPECT_EQ(match.lookup("trigger").mark().column, 13u);
    // Without marks every node reads as the start of the text.
    const auto plain = parseYaml(text);
    EXPECT_EQ(plain->root().lookup("matches").element(0).keyAt(1).mark().line, 0u);
}

TEST(YamlLoader, ACancelledParseStops) {
    // The flag is already set before parsing starts, so the parse must stop and return the
    // cancelled message.
    const std::atomic<bool> cancel{true};
    mw::yaml::ParseOptions options;
    options.cancel = &cancel;
    const auto result = parseYaml("matches:\n  - trigger: a\n", options);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, QString::fromLatin1(mw::yaml::kCancelledMessage));
}
