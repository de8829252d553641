/*
 * Checks the YAML emitter: that it writes parsed documents back with their styles, anchors,
 * aliases and tags kept. It also covers the indentation and line-width settings, how text outside
 * ASCII is quoted and escaped, mapping rewrites that reorder pairs, a section written on its own,
 * and deep nesting. The emitted() helper parses the input, passes on whether it began with "---",
 * and returns the emitted text or a labelled error, so a mismatch shows up directly in the string
 * comparison. The EmittedLines tests check that the fast line splitter and the parser-based one
 * agree on which lines belong to a scalar that spans several lines.
 */
#include "core/yaml/YamlEmitter.h"
#include "core/yaml/EmittedLines.h"
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace mw::yaml {
namespace {

// Failures come back as strings starting with "LOAD FAILED" or "EMIT FAILED", so one EXPECT_EQ
// reports them.
std::string emitted(const char* input, EmitSettings settings = {}) {
    const auto doc = parseYaml(QByteArray(input));
    if (!doc)
        return "LOAD FAILED: " + doc.error().message.toStdString();
    settings.explicitDocumentStart = hasExplicitDocumentStart(input);
    const auto text = emitYaml(*doc, settings);
    return text ? text->text : "EMIT FAILED: " + text.error().toStdString();
}

TEST(YamlEmitter, KeepsStylesAnchorsAliasesAndTags) {
    const char* input = "---\n"
                        "a: &x plain\n"
                        "b: 'single'\n"
                        "c: \"double\"\n"
                        "d: |\n  literal\n"
                        "e: >-\n  folded\n"
                        "f: *x\n"
                        "g: !!str 12\n"
                        "h: !custom {k: [1, 2]}\n"
                        "i:\n- 1\n";
    // With default settings the input must come back byte for byte.
    EXPECT_EQ(emitted(input), std::string(input));
}

TEST(YamlEmitter, IndentationAndLineWidthSettings) {
    EmitSettings four;
    four.indent = 4;
    // With indent 4, the item's first key "a" is written four columns after the dash, and "b"
    // lines up under it.
    EXPECT_EQ(emitted("m:\n- a: 1\n  b: 2\n", four), "m:\n-   a: 1\n    b: 2\n");
    EmitSettings folding;
    folding.lineWidth = 0; // libyaml's default of 80 columns
    const std::string longText(30, 'x');
    // Folded at the first blank past column 80.
    const std::string input =
        "k: \"" + longText + " " + longText + " " + longText + " " + longText + "\"\n";
    // `k: "` and three words with their blanks end at column 96, so the line breaks there and the
    // fourth word continues on a line indented by two.
    EXPECT_EQ(emitted(input.c_str(), folding),
              "k: \"" + longText + " " + longText + " " + longText + "\n  " + longText + "\"\n");
    // The default settings put no limit on width, so the same line comes back unfolded.
    EXPECT_EQ(emitted(input.c_str()), input);
}

TEST(YamlEmitter, TextOutsideAsciiIsDoubleQuotedButReadable) {
    // What libyaml writes without Unicode output, with its escapes turned back into
    // characters; characters that cannot stand in the text stay escaped.
    EXPECT_EQ(emitted("a: caf\xC3\xA9\nb: |\n  \xE2\x82\xAC\n"),
              "a: \"caf\xC3\xA9\"\nb: \"\xE2\x82\xAC\\n\"\n");
    // The control character U+0001 becomes "\x01" and U+2028 becomes "\L", since neither can stand
    // in the text as itself.
    EXPECT_EQ(emitted("a: \"x\\u0001\\u2028\"\n"), "a: \"x\\x01\\L\"\n");
    // A plain scalar that only contains a backslash is left plain and is not reinterpreted.
    EXPECT_EQ(emitted("a: C:\\x41\n"), "a: C:\\x41\n");
    EmitSettings unicode;
    unicode.unicodeOutput = true;
    EXPECT_EQ(emitted("a: caf\xC3\xA9\n", unicode), "a: caf\xC3\xA9\n");
}

TEST(YamlEmitter, CharactersAboveTheBasicPlaneAreWrittenAsThemselves) {
    // libyaml escapes them even in Unicode mode; they come out as the file had them, in keys
    // and values, in every style and setting, beside U+FDD0 (which stands in for them inside).
    const std::string joy = "\xF0\x9F\x98\x82";     // U+1F602
    const std::string highest = "\xF4\x8F\xBF\xBD"; // U+10FFFD
    const std::string fdd0 = "\xEF\xB7\x90";
    const std::string input = "a: " + joy + joy + "\n" + joy + ": x\nb: |\n  " + joy + " and " +
                              fdd0 + fdd0 + joy + "\nc: [" + highest + ", '" + fdd0 +
                              "']\nd: \"\\\\U0001F602\"\n";
    // Without Unicode output every non-ASCII scalar is double-quoted, the key included, and the
    // block scalar becomes a quoted string that ends in "\n".
    const std::string expected = "a: \"" + joy + joy + "\"\n\"" + joy + "\": x\nb: \"" + joy +
                                 " and " + fdd0 + fdd0 + joy + "\\n\"\nc: [\"" + highest +
                                 "\", \"" + fdd0 + "\"]\nd: \"\\\\U0001F602\"\n";
    EXPECT_EQ(emitted(input.c_str()), expected);
    EmitSettings folding;
    folding.indent = 4;
    folding.lineWidth = 0;
    EXPECT_EQ(emitted(input.c_str(), folding), expected);
    EmitSettings unicode;
    unicode.unicodeOutput = true;
    // With Unicode output a plain scalar holding such a character stays plain.
    EXPECT_EQ(emitted(("a: " + joy + "\n").c_str(), unicode), "a: " + joy + "\n");
}

TEST(YamlEmitter, RewriteMovesKeysAndAliasBeforeItsAnchorIsWrittenOut) {
    const auto doc = parseYaml(QByteArray("m:\n- r: &t text\n  l: *t\n  z: [a, 'b']\n"));
    ASSERT_TRUE(doc);
    const YamlNode sequence = doc->root().lookup("m");
    // The rewrite writes the pairs in the order z, l, r, so the alias "*t" in l comes before r,
    // which holds the anchor.
    MappingRewrite rewrite{
        sequence, [](YamlNode mapping, std::vector<EmitPair>& pairs) {
            pairs.push_back(
                {mapping.keyAt(2), mapping.valueAt(2), Restyle::ItemsNoFixedStyle, {}, {}});
            pairs.push_back({mapping.keyAt(1), mapping.valueAt(1), Restyle::AsParsed, {}, {}});
            pairs.push_back(
                {mapping.keyAt(0), mapping.valueAt(0), Restyle::QuotedOrLiteral, {}, {}});
            pairs.push_back({{}, {}, Restyle::AsParsed, "added", "true"});
            return true;
        }};
    const auto text = emitYaml(*doc, {}, &rewrite);
    ASSERT_TRUE(text);
    // Since l is written before r, l takes the anchor and the text in full, and r is written again
    // with the same anchor. The restyled flow item loses its quotes and r's value becomes
    // double-quoted.
    EXPECT_EQ(text->text, "m:\n- z: [a, b]\n  l: &t text\n  r: &t \"text\"\n  added: true\n");
    // The rewritten text must itself parse.
    EXPECT_TRUE(parseYaml(QByteArray::fromStdString(text->text)).has_value());
}

TEST(YamlEmitter, SectionAloneWritesOutsideAnchorsInFull) {
    const auto doc = parseYaml(QByteArray("d: &v {n: 1}\nm:\n- *v\n- *v\n"));
    ASSERT_TRUE(doc);
    const auto text = emitYamlSection(*doc, {}, "m", doc->root().lookup("m"));
    ASSERT_TRUE(text);
    // The anchor &v is defined outside m, so the first alias is written as the full anchored node
    // and the second stays an alias.
    EXPECT_EQ(text->text, "m:\n- &v {n: 1}\n- *v\n");
}

TEST(YamlEmitter, DeepDocumentNeedsNoRecursion) {
    std::string input;
    // 120 levels stay under the loader's limit of 128 nested collections.
    for (int i = 0; i < 120; ++i)
        input += "[";
    for (int i = 0; i < 120; ++i)
        input += "]";
    input += "\n";
    EXPECT_EQ(emitted(input.c_str()), input);
}

TEST(EmittedLines, MarksTheFurtherLinesOfScalars) {
    const std::string text =
        "a: |\n  one\n\n  two\nb: 'x\n\n  y'\nc: [d, 'e\n\n  f']\ng: |+\n  k\n\n"
        "h: 1\n";
    const std::vector<std::int32_t> owners = {-1, 0, 0, 0, -1, 4, 4, -1, 7, 7, -1, 10, 10, -1};
    for (const EmittedLines& lines :
         {splitEmittedLines(text, true), splitEmittedLinesByParser(text)}) {
        ASSERT_EQ(lines.lines.size(), 14u);
        EXPECT_EQ(lines.owner, owners);
    }
}

// The one-pass reading of the emitter's layout must find what libyaml's scanner finds, on
// every file of the package hub up to 256 KB written back by the emitter.
TEST(EmittedLines, LayoutReadingAgreesWithTheScannerOnTheHub) {
    QDirIterator it(QStringLiteral(MATCHWRIGHT_CORPUS "/espanso-hub"), {QStringLiteral("*.yml")},
                    QDir::Files, QDirIterator::Subdirectories);
    int compared = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        // Larger files and files that cannot be opened are left out; files that do not parse are
        // skipped below.
        if (file.size() > 256 * 1024 || !file.open(QIODevice::ReadOnly))
            continue;
        const auto doc = parseYaml(file.readAll());
        if (!doc)
            continue;
        const auto text = emitYaml(*doc, {});
        ASSERT_TRUE(text);
        const EmittedLines fast = splitEmittedLines(text->text, true);
        const EmittedLines scanned = splitEmittedLinesByParser(text->text);
        EXPECT_EQ(fast.owner, scanned.owner) << file.fileName().toStdString();
        ++compared;
    }
    // Unlike the parts test, this one is marked skipped, not failed, when no file could be
    // compared.
    if (compared == 0)
        GTEST_SKIP() << "package hub corpus not found";
}

} // namespace
} // namespace mw::yaml
