// Every whole-file rewrite over arbitrary bytes, checked for what it promises, not only for
// crashes:
// - word, case, reorder, indent and flatten: the output loads again and holds every value of the
//   input (word and case may only add their key, with the value true; reorder keeps the matches
//   section, key order aside), as the test suite checks the package hub; and writing the output
//   over the file (guarded, as "save in place" does) either refuses or gives a file with the
//   same values;
// - sort: every non-blank line of the matches section is kept, and a file that loaded before
//   still loads;
// - tabs to spaces: only the tabs in the range change, each into the blanks up to its tab stop.
#include "FuzzSupport.h"
#include "RewriteCheck.h"
#include "TreeCompare.h"

#include "core/model/MatchFile.h"
#include "core/text/Lines.h"
#include "core/text/Trim.h"
#include "core/transforms/InPlaceRewrite.h"
#include "core/transforms/MatchOptions.h"
#include "core/transforms/Reindent.h"
#include "core/transforms/ReorderKeys.h"
#include "core/transforms/SortMatches.h"
#include "core/transforms/TabsToSpaces.h"
#include "core/yaml/YamlLoader.h"

#include <algorithm>

namespace {

using mw::fuzz::finding;
namespace transforms = mw::transforms;

QStringList sectionLines(const QStringList& lines, qsizetype from) {
    QStringList kept;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString line = mw::text::trimText(lines[i]);
        if (!line.isEmpty())
            kept.append(line);
    }
    kept.sort();
    return kept;
}

void checkSort(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    const QStringList lines = mw::text::splitLines(text);
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [](const QString& l) { return l.contains(u"matches:"); });
    const bool loaded = mw::yaml::parseYaml(text.toUtf8()).has_value();
    for (const bool sortTypes : {false, true}) {
        transforms::SortSettings settings;
        settings.sortTypes = sortTypes;
        const auto sorted =
            transforms::sortMatches(text, settings, QStringLiteral("/fuzz"), QStringLiteral("f"));
        if (!sorted) {
            if (sorted.error().kind == transforms::TransformFailure::Kind::ParserReport && loaded)
                continue; // moved text that would no longer load is refused, as promised
            if (at != lines.end())
                finding(QStringLiteral("sort failed on a text with \"matches:\": ") +
                            sorted.error().text,
                        bytes);
            continue;
        }
        const QStringList out = mw::text::splitLines(sorted->text());
        if (sectionLines(lines, (at - lines.begin()) + 1) != sectionLines(out, 8))
            finding(QStringLiteral("sort lost or changed a line"), bytes);
        if (loaded && !mw::yaml::parseYaml(sorted->utf8))
            finding(QStringLiteral("sort made a loading text unloadable"), bytes);
    }
}

void checkTabs(const QByteArray& bytes, std::uint8_t choice) {
    const QString text = QString::fromUtf8(bytes);
    const int tabSize = 1 + choice % 8;
    const qsizetype from = (choice / 8) % 2 == 0 ? 0 : text.size() / 3;
    const qsizetype to = (choice / 16) % 2 == 0 ? text.size() : text.size() - text.size() / 3;
    const QString out = transforms::tabsToSpaces(text, from, to, tabSize);
    // Walk both: a tab in range becomes the blanks up to the next tab stop (1..tabSize).
    qsizetype o = 0;
    qsizetype column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t' && i >= from && i < to) {
            const qsizetype blanks = tabSize - column % tabSize;
            if (QStringView(out).mid(o, blanks) != QString(blanks, u' '))
                finding(QStringLiteral("the tab at %1 did not become %2 blanks").arg(i).arg(blanks),
                        bytes);
            o += blanks;
            column += blanks;
            continue;
        }
        if (o >= out.size() || out[o] != c)
            finding(QStringLiteral("tabs to spaces changed the character at %1").arg(i), bytes);
        ++o;
        if (c == u'\n' || c == u'\r')
            column = 0;
        else if (c == u'\t')
            column += tabSize - column % tabSize;
        else if (!c.isLowSurrogate())
            ++column;
    }
    if (o != out.size())
        finding(QStringLiteral("tabs to spaces added text at the end"), bytes);
}

// Writing a rewrite's output over the file: refused, or the same values in the file's bytes,
// both read as the rewrites read a file (a UTF-16 file decoded first).
void checkInPlace(const transforms::SourceFile& source, const QByteArray& bytes,
                  const transforms::TransformResult& result, const mw::test::CompareRules& rules,
                  const char* name) {
    if (!result)
        return;
    const auto written = transforms::inPlaceBytes(bytes, result->body(), true);
    if (!written)
        return;
    const auto before = mw::yaml::parseYaml(source.bytes);
    const auto after = mw::yaml::parseYaml(transforms::sourceFileOf(source.path, *written).bytes);
    if (!after)
        finding(QString::fromUtf8(name) +
                    QStringLiteral(" in place wrote a file that does not "
                                   "load: ") +
                    after.error().message,
                bytes);
    const QString difference = mw::test::compareTrees(before->root(), after->root(), rules);
    if (!difference.isEmpty())
        finding(QString::fromUtf8(name) + QStringLiteral(" in place changed ") + difference, bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = mw::fuzz::bytesOf(data + 1, size - 1);
    const transforms::SourceFile source =
        transforms::sourceFileOf(QStringLiteral("/fuzz/f.yml"), bytes);
    if (const QString problems = mw::test::checkRewrites(source); !problems.isEmpty())
        finding(problems.trimmed(), bytes);

    const auto original = mw::yaml::parseYaml(source.bytes);
    if (original && !original->isEmpty()) {
        // In place the rewrites keep the file's comments, as the command line writes them.
        const auto keep = transforms::CommentPolicy::Keep;
        checkInPlace(source, bytes,
                     transforms::reindentFile(source, transforms::IndentMode::Standard, keep),
                     {true, {}}, "indent");
        checkInPlace(source, bytes,
                     transforms::reindentFile(source, transforms::IndentMode::Flatten, keep),
                     {true, {}}, "flatten");
        if (mw::model::matchesKeyIndex(*original) >= 0) {
            checkInPlace(
                source, bytes,
                transforms::addOptionToAllMatches(source, transforms::MatchOption::Word, keep),
                {false, "word"}, "word");
            checkInPlace(source, bytes,
                         transforms::reorderKeys(source, transforms::defaultKeyOrder(), keep),
                         {false, {}}, "reorder");
        }
    }
    checkSort(bytes);
    checkTabs(bytes, data[0]);
    return 0;
}
