/*
 * Lints the raw bytes of one match file in the order Espanso loads it. A file of only blanks and
 * comments counts as loaded and empty. Otherwise the first byte that is not UTF-8 is reported, and
 * then the YAML is parsed with marks kept, so that findings carry positions. A parse error becomes
 * a single yaml-syntax finding, while a parsed tree goes to lintTree, whose findings are sorted
 * and stripped of repeats. espansoConfigFolderOf finds the folder above "match", and suggestKey
 * proposes the closest known key for a typo.
 */
#include "core/analysis/LintDocument.h"

#include "core/analysis/LintWalk.h"
#include "core/yaml/YamlLoader.h"

#include <QDir>
#include <QFileInfo>

namespace mw::analysis {

namespace {

// Espanso loads a file of blanks and comments as an empty file.
bool isBlankOrComments(const QByteArray& bytes) {
    // Each line is checked after its leading spaces, tabs and CR: it must be empty or start with
    // '#'. Empty input counts as blank.
    qsizetype i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r'))
            ++i;
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '#')
            return false;
        const qsizetype end = bytes.indexOf('\n', i);
        if (end < 0)
            break;
        i = end + 1;
    }
    return true;
}

// Where the first byte that is not UTF-8 stands: line and column from 1.
std::pair<int, int> firstInvalidUtf8(const QByteArray& bytes) {
    int line = 1;
    int column = 1;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the sequence length; a continuation or invalid lead byte gives 0 and
        // stops the scan.
        const qsizetype length = c < 0x80           ? 1
                                 : (c >> 5) == 0x6  ? 2
                                 : (c >> 4) == 0xE  ? 3
                                 : (c >> 3) == 0x1E ? 4
                                                    : 0;
        // Also stops on a sequence cut short by the end of the data.
        if (length == 0 || i + length > bytes.size() ||
            !QUtf8StringView(QByteArrayView(bytes.constData() + i, length)).isValidUtf8())
            break;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        ++column;
        i += length;
    }
    return {line, column};
}

} // namespace

DocumentLint lintDocument(const QByteArray& bytes, const LintInput& input) {
    DocumentLint out;
    out.file = input.file;
    auto add = [&out, &input](int line, int column, std::string_view rule, const QString& text) {
        // A rule id missing from the table gets Warning severity.
        const LintRule* known = findLintRule(rule);
        out.findings.push_back({input.file, line, column, QString::fromLatin1(rule),
                                known ? known->severity : Severity::Warning, text});
    };
    if (isBlankOrComments(bytes)) {
        out.loaded = true;
        return out;
    }
    // Espanso reads match files as UTF-8 and nothing else.
    if (!QUtf8StringView(bytes).isValidUtf8()) {
        const auto [line, column] = firstInvalidUtf8(bytes);
        add(line, column, "not-utf8",
            QStringLiteral("the file is not UTF-8 text: Espanso does not load it; save it as "
                           "UTF-8"));
        return out;
    }
    yaml::ParseOptions options;
    options.keepMarks = true;
    options.cancel = input.cancel;
    const auto document = yaml::parseYaml(bytes, options);
    if (!document) {
        const yaml::LoadError& error = document.error();
        // A cancelled parse returns with no findings.
        if (error.message == QLatin1StringView(yaml::kCancelledMessage))
            return out;
        // The message reads "(line:column) text"; the finding carries the position itself.
        QString text = error.message;
        // Example: "(3:5) text" keeps "text", and the position comes from error.position instead.
        if (error.position && text.startsWith(u'(')) {
            const qsizetype close = text.indexOf(QStringLiteral(") "));
            if (close > 0)
                text = text.mid(close + 2);
        }
        const yaml::Mark at = error.position.value_or(yaml::Mark{});
        // Marks count from 0 and findings from 1, hence the added one.
        add(static_cast<int>(at.line) + 1, static_cast<int>(at.column) + 1, "yaml-syntax",
            text + QStringLiteral(": Espanso does not load this file"));
        return out;
    }
    out.loaded = true;
    lintTree(*document, input, out);
    // The stable sort keeps the emitted order among equal keys, and it puts repeats next to each
    // other so that unique can drop them.
    std::ranges::stable_sort(out.findings, findingBefore);
    // A node reached through several aliases is checked once per alias; report it once.
    const auto repeats =
        std::ranges::unique(out.findings, [](const LintFinding& a, const LintFinding& b) {
            return a.line == b.line && a.column == b.column && a.rule == b.rule &&
                   a.message == b.message;
        });
    out.findings.erase(repeats.begin(), repeats.end());
    return out;
}

QString espansoConfigFolderOf(const QString& filePath) {
    // Walks up from the file's folder to the nearest folder named "match" and returns that
    // folder's parent: ".../espanso/match/sub/a.yml" gives ".../espanso". If there is no such
    // folder, or "match" has no parent, the result is an empty string.
    QDir dir = QFileInfo(filePath).absoluteDir();
    for (;;) {
        if (dir.dirName() == QStringLiteral("match")) {
            QDir parent = dir;
            if (parent.cdUp())
                return parent.absolutePath();
            return {};
        }
        if (!dir.cdUp())
            return {};
    }
}

namespace {
// Optimal string alignment distance: edits, with swapping two neighbours as one edit.
int editDistance(QStringView a, QStringView b) {
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Keeps three rows, because previous2 holds row i-2, which the neighbour swap reads.
    std::vector<int> previous2(static_cast<std::size_t>(m + 1));
    std::vector<int> previous(static_cast<std::size_t>(m + 1));
    std::vector<int> current(static_cast<std::size_t>(m + 1));
    for (qsizetype j = 0; j <= m; ++j)
        previous[static_cast<std::size_t>(j)] = static_cast<int>(j);
    for (qsizetype i = 1; i <= n; ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= m; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int best = std::min({previous[uj] + 1, current[uj - 1] + 1, previous[uj - 1] + cost});
            // Swapping two neighbours costs one edit: "tirgger" and "trigger" are at distance 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, previous2[uj - 2] + 1);
            current[uj] = best;
        }
        previous2.swap(previous);
        previous.swap(current);
    }
    return previous[static_cast<std::size_t>(m)];
}
} // namespace

QString suggestKey(const QString& key, const QStringList& candidates) {
    // Only the key is lower-cased; candidates are compared as given. Example: "Replce" gives
    // "replace".
    const QString lower = key.toLower();
    QString best;
    int bestDistance = 0;
    for (const QString& candidate : candidates) {
        const int distance = editDistance(lower, candidate);
        // A typo changes a character or two; a short key changes into anything at distance 2.
        const int allowed = candidate.size() <= 4 ? 1 : 2;
        // The second bound matters for the shortest candidates: one of length 1 needs distance 0.
        // Ties keep the earlier candidate, and no close candidate gives an empty string.
        if (distance <= allowed && distance < candidate.size() / 2 + 1 &&
            (best.isEmpty() || distance < bestDistance)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace mw::analysis
