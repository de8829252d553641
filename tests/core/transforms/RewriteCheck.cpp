/*
 * Round-trip checker used by the value tests. It runs each rewrite on one source, strips the
 * comment header from the output, loads the rest again and compares its tree with the input's.
 * Problems from all rewrites are gathered into one text, so a single failing case shows every
 * rewrite that lost a value.
 */
#include "RewriteCheck.h"

#include "TreeCompare.h"
#include "core/model/MatchFile.h"
#include "core/transforms/MatchOptions.h"
#include "core/transforms/Reindent.h"
#include "core/transforms/ReorderKeys.h"
#include "core/yaml/YamlLoader.h"

namespace mw::test {

namespace {

using transforms::TransformResult;

// The rewritten document as it stands after the header comment lines.
QByteArray bodyOf(const QByteArray& text) {
    // Skips every leading line that starts with '#'; the "---" line after a reorder header stays
    // and loads as a document start.
    qsizetype at = 0;
    while (at < text.size() && text[at] == '#') {
        const qsizetype end = text.indexOf('\n', at);
        at = end < 0 ? text.size() : end + 1;
    }
    return text.mid(at);
}

// "\U" escapes with eight hex digits whose backslash is not itself escaped.
int escapeCount(const QByteArray& text) {
    int count = 0;
    for (qsizetype at = text.indexOf("\\U"); at >= 0; at = text.indexOf("\\U", at + 1)) {
        qsizetype run = 0;
        // Counts the backslashes just before "\U". An odd count means the backslash is itself
        // escaped, as in \\U0001F602, and that match is skipped. A match with fewer than eight
        // characters left after it is skipped too.
        while (at - run > 0 && text[at - run - 1] == '\\')
            ++run;
        if (run % 2 != 0 || at + 10 > text.size())
            continue;
        bool hex = true;
        for (qsizetype i = at + 2; i < at + 10; ++i)
            hex = hex && std::isxdigit(static_cast<unsigned char>(text[i]));
        count += hex ? 1 : 0;
    }
    return count;
}

} // namespace

QString checkRewrites(const transforms::SourceFile& source) {
    const auto original = yaml::parseYaml(source.bytes);
    // An input that does not load, or loads as an empty document, is not checked and so counts as
    // passing.
    if (!original || original->isEmpty())
        return {};
    const int inputEscapes = escapeCount(source.bytes);
    QString problems;
    auto check = [&](const char* name, const TransformResult& result, const CompareRules& rules,
                     bool matchesOnly) {
        const QString where = source.path + u' ' + QLatin1StringView(name) + QStringLiteral(": ");
        if (!result) {
            problems += where + QStringLiteral("failed: ") + result.error().text + u'\n';
            return;
        }
        if (!result->utf8.endsWith("\r\n"))
            problems += where + QStringLiteral("no line break at the end\n");
        if (escapeCount(result->utf8) > inputEscapes)
            problems += where + QStringLiteral("\\U escapes that the input does not have\n");
        const auto again = yaml::parseYaml(bodyOf(result->utf8));
        if (!again) {
            problems +=
                where + QStringLiteral("output does not load: ") + again.error().message + u'\n';
            return;
        }
        // Reorder drops every section but matches, so only the matches are compared; the other
        // rewrites keep the whole document.
        const QString difference =
            matchesOnly ? compareTrees(model::matchesOf(*original), model::matchesOf(*again), rules)
                        : compareTrees(original->root(), again->root(), rules);
        if (!difference.isEmpty())
            problems += where + difference + u'\n';
    };
    if (model::matchesKeyIndex(*original) >= 0) {
        using transforms::MatchOption;
        check("word", addOptionToAllMatches(source, MatchOption::Word), {false, "word"}, false);
        check("case", addOptionToAllMatches(source, MatchOption::PropagateCase),
              {false, "propagate_case"}, false);
        // Reorder refuses any item that is not a mapping, so it is checked only when every item,
        // with aliases followed, is one.
        bool allMappings = true;
        const auto matches = model::matchesOf(*original);
        for (int i = 0; i < matches.count(); ++i)
            allMappings =
                allMappings && matches.element(i).resolved().kind() == yaml::NodeKind::Mapping;
        if (allMappings)
            check("reorder", reorderKeys(source, transforms::defaultKeyOrder()), {false, {}}, true);
    }
    check("indent", reindentFile(source, transforms::IndentMode::Standard), {true, {}}, false);
    check("flatten", reindentFile(source, transforms::IndentMode::Flatten), {true, {}}, false);
    return problems;
}

} // namespace mw::test
