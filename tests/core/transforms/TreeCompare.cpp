/*
 * Compares two YAML trees recursively and returns a slash path to their first difference with a
 * short reason, or an empty text when they match. compareTrees starts compare at depth zero with
 * an empty path. compare resolves aliases on both sides, then compares scalars by their UTF-8
 * bytes, sequences item by item and mappings pair by pair. pairsOf lists each mapping's pairs,
 * sorted or not. Items of the root's matches sequence are flagged, so that CompareRules can let
 * each of them carry one added key.
 */
#include "TreeCompare.h"

#include <algorithm>
#include <vector>

namespace mw::test {

namespace {

using yaml::NodeKind;
using yaml::YamlNode;

struct Pair {
    std::string_view key;
    YamlNode keyNode;
    YamlNode value;
};

// The stable sort keeps duplicate keys in document order. Only the second tree's list is given a
// skip key, so the first tree's pairs are never dropped.
std::vector<Pair> pairsOf(YamlNode mapping, bool sorted, const std::string& skip) {
    std::vector<Pair> pairs;
    for (int i = 0; i < mapping.count(); ++i) {
        const std::string_view key = mapping.keyAt(i).resolved().utf8();
        if (!skip.empty() && key == skip)
            continue;
        pairs.push_back({key, mapping.keyAt(i), mapping.valueAt(i)});
    }
    if (sorted)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const Pair& x, const Pair& y) { return x.key < y.key; });
    return pairs;
}

QString compare(YamlNode a, YamlNode b, const CompareRules& rules, bool isMatch, int depth,
                const QString& where) {
    // Recursion stops past 200 levels, and anything deeper reports no difference.
    if (depth > 200)
        return {};
    a = a.resolved();
    b = b.resolved();
    if (a.kind() != b.kind())
        return where + QStringLiteral(": kind differs");
    switch (a.kind()) {
    case NodeKind::Scalar:
        return a.utf8() == b.utf8()
                   ? QString()
                   : where + QStringLiteral(": \"%1\" became \"%2\"").arg(a.text(), b.text());
    case NodeKind::Sequence: {
        if (a.count() != b.count())
            return where + QStringLiteral(": item count differs");
        // Only the path /matches, the matches key of the root mapping, marks its items as match
        // mappings.
        const bool matches = where == QStringLiteral("/matches");
        for (int i = 0; i < a.count(); ++i) {
            QString d = compare(a.element(i), b.element(i), rules, matches, depth + 1,
                                where + u'/' + QString::number(i));
            if (!d.isEmpty())
                return d;
        }
        return {};
    }
    case NodeKind::Mapping: {
        std::string skip;
        // The added key is skipped only when the first mapping lacks it and the second has it with
        // the exact text true; any other value is a difference.
        if (isMatch && !rules.addedMatchKey.empty() && !a.hasKey(rules.addedMatchKey) &&
            b.hasKey(rules.addedMatchKey)) {
            if (b.lookup(std::string_view(rules.addedMatchKey)).utf8() != "true")
                return where + QStringLiteral(": added key is not true");
            skip = rules.addedMatchKey;
        }
        const auto pa = pairsOf(a, !rules.keyOrderMatters, {});
        const auto pb = pairsOf(b, !rules.keyOrderMatters, skip);
        if (pa.size() != pb.size())
            return where + QStringLiteral(": key count differs");
        for (std::size_t i = 0; i < pa.size(); ++i) {
            // Keys are compared before values, under the path /key. With keyOrderMatters false
            // both lists are sorted, so {x, y} against {y, x} matches. With it true, the first
            // pair gives /key: "x" became "y".
            QString d = compare(pa[i].keyNode, pb[i].keyNode, rules, false, depth + 1,
                                where + QStringLiteral("/key"));
            if (d.isEmpty())
                d = compare(pa[i].value, pb[i].value, rules, false, depth + 1,
                            where + u'/' + QString::fromUtf8(pa[i].key));
            if (!d.isEmpty())
                return d;
        }
        return {};
    }
    default:
        return {};
    }
}

} // namespace

QString compareTrees(yaml::YamlNode a, yaml::YamlNode b, const CompareRules& rules) {
    return compare(a, b, rules, false, 0, {});
}

} // namespace mw::test
