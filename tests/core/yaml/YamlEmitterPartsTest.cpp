// A long matches sequence is written on two cores, in parts cut at one of its items. The parts
// must join into exactly the text one emitter writes.
#include "core/yaml/YamlEmitter.h"
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace mw::yaml {
namespace {

// Settings of the rewrites: standard (indent 2, no width limit) and word/case (4, width 0).
std::vector<EmitSettings> settingsToTry() {
    // Default settings, which the header calls indent 2 and no width limit.
    EmitSettings standard;
    EmitSettings wide;
    wide.indent = 4;
    wide.lineWidth = 0;
    return {standard, wide};
}

// A rewrite that adds a pair to every match, as the word and case commands do.
MappingRewrite addingWord(const YamlDocument& doc) {
    // The rewrite applies to every mapping in the matches sequence. It copies every existing pair
    // unchanged and then appends a new pair "word: true".
    return {doc.root().lookup("matches"), [](YamlNode match, std::vector<EmitPair>& pairs) {
                for (int i = 0; i < match.count(); ++i)
                    pairs.push_back({match.keyAt(i), match.valueAt(i), Restyle::AsParsed, {}, {}});
                // This pair has null key and value nodes, so the emitter writes its key and value
                // from the two strings instead.
                pairs.push_back({{}, {}, Restyle::AsParsed, "word", "true"});
                return true;
            }};
}

// The whole text, the matches section and both with the rewrite, each written by one emitter
// and in parts; empty when every pair agrees, else what differs.
std::string differences(const QByteArray& input) {
    const auto doc = parseYaml(input);
    // Input that does not parse reports no differences, so the test passes over such files.
    if (!doc)
        return {};
    std::string found;
    const YamlNode matches = doc->root().lookup("matches");
    const MappingRewrite rewrite = addingWord(*doc);
    for (EmitSettings settings : settingsToTry()) {
        // Whether the input begins with an explicit "---" is read from its raw bytes and passed to
        // both runs.
        settings.explicitDocumentStart = hasExplicitDocumentStart(
            std::string_view(input.constData(), static_cast<std::size_t>(input.size())));
        EmitSettings oneCore = settings;
        // The two runs differ only in twoCoresFromItems, 0 for the one-emitter run and 2 for the
        // parted run; everything else is the same.
        oneCore.twoCoresFromItems = 0;
        EmitSettings twoCores = settings;
        twoCores.twoCoresFromItems = 2;
        // Each setting is run twice: once as the text was parsed and once with the rewrite.
        for (const MappingRewrite* used : {static_cast<const MappingRewrite*>(nullptr), &rewrite}) {
            const auto one = emitYaml(*doc, oneCore, used);
            const auto two = emitYaml(*doc, twoCores, used);
            // A whole document must match in whether it was written, in its text, and in the
            // multi-line scalars it reports.
            if (one.has_value() != two.has_value() || (one && one->text != two->text) ||
                (one && one->multiLineScalars != two->multiLineScalars))
                found += "whole document (indent " + std::to_string(settings.indent) + ")\n" +
                         (one ? one->text : "") + "-- in parts --\n" + (two ? two->text : "");
            // The matches section written on its own is compared as well, but only by whether it
            // was written and by its text.
            const auto oneSection = emitYamlSection(*doc, oneCore, "matches", matches, used);
            const auto twoSection = emitYamlSection(*doc, twoCores, "matches", matches, used);
            if (oneSection.has_value() != twoSection.has_value() ||
                (oneSection && oneSection->text != twoSection->text))
                found += "matches section (indent " + std::to_string(settings.indent) + ")\n";
        }
    }
    return found;
}

TEST(YamlEmitterParts, JoinIntoTheTextOfOneEmitter) {
    struct Case {
        const char* name;
        const char* input;
    };
    // The cases put block scalars with kept line breaks, aliases, tags and flow style next to the
    // place where the sequence is cut.
    const Case cases[] = {
        {"keys before and after the matches, explicit start",
         "---\nglobal_vars:\n  - name: a\n    type: echo\nmatches:\n  - trigger: ':a'\n"
         "    replace: A\n  - trigger: ':b'\n    replace: B\n  - trigger: ':c'\n"
         "    replace: C\nimports:\n  - x.yml\nfilter_title: z\n"},
        {"a block scalar keeping its breaks just before the cut",
         "matches:\n  - trigger: a\n    replace: |+\n      kept\n\n  - trigger: b\n"
         "    replace: |+\n      kept too\n\n\n  - trigger: c\n  - trigger: d\n"},
        {"a block scalar keeping its breaks at the end of the items, keys after them",
         "matches:\n  - trigger: a\n  - trigger: b\n  - replace: |+\n      x\n\nafter: 1\n"},
        {"literal and folded scalars on both sides of the cut",
         "matches:\n  - replace: |\n      one\n      two\n  - replace: >\n      folded\n"
         "      text\n  - replace: |-\n      strip\n  - replace: \"double\\n quoted\"\n"},
        {"items that are no mappings",
         "matches:\n  -\n  - plain\n  - [a, b]\n  - {trigger: x}\n  - - nested\n    - list\n"
         "  - ''\n"},
        {"a tag on the sequence (written in one piece)",
         "matches: !!seq\n  - trigger: a\n  - trigger: b\n  - trigger: c\n"},
        {"anchors and aliases across the cut (written in one piece)",
         "matches:\n  - trigger: a\n    replace: &r text\n  - trigger: b\n  - trigger: c\n"
         "    replace: *r\n  - trigger: d\n"},
        {"a flow sequence (written in one piece)",
         "matches: [{trigger: a}, {trigger: b}, {trigger: c}]\n"},
        {"long lines that a width limit folds, non-ASCII text",
         "matches:\n  - replace: 'word word word word word word word word word word word word "
         "word word word word word word word word word word'\n  - replace: \"caf\xC3\xA9\"\n"
         "  - replace: \"\\t tab and \\u2028 separator\"\n  - trigger: z\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string means every comparison matched; otherwise the string names what
        // differed.
        EXPECT_EQ(differences(QByteArray(c.input)), "");
    }
}

TEST(YamlEmitterParts, JoinIntoTheTextOfOneEmitterForEveryHubFile) {
    // MATCHWRIGHT_CORPUS is a path fixed when the test is built.
    QDirIterator it(QStringLiteral(MATCHWRIGHT_CORPUS "/espanso-hub"), {QStringLiteral("*.yml")},
                    QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(differences(file.readAll()), "") << path.toStdString();
        ++checked;
    }
    // If the corpus is missing or small the test fails here; a loop that checked no files would
    // otherwise pass with no checks made.
    EXPECT_GT(checked, 500);
}

} // namespace
} // namespace mw::yaml
