/*
 * Builds a diff -u style text from two texts. Both are split into lines that keep their breaks,
 * and each distinct line gets an integer id from one shared table, so equal lines compare as equal
 * ints. The common head and tail are trimmed off, and the middle goes through a Myers search that
 * is capped by kMaxEditSteps. The search gives back a list of Keep, Remove and Add ops. The ops
 * are turned into line positions with prefix sums and then cut into hunks with context lines.
 */
#include "core/text/UnifiedDiff.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

namespace mw::text {

namespace {

// Beyond this many differing lines the script is no longer searched for (its search keeps one
// row per step, quadratic in the count).
constexpr int kMaxEditSteps = 2000;

// Lines with their breaks: a break is CR LF, a lone CR or a lone LF.
std::vector<QStringView> linesWithBreaks(QStringView text) {
    // For example, "a\r\nb\rc" gives "a\r\n", "b\r" and "c"; no line is empty.
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // CR LF is one break: the index moves to the LF so that the line ends after it.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        else if (c != u'\r' && c != u'\n')
            continue;
        lines.push_back(text.mid(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.mid(start));
    return lines;
}

enum class Op : char { Keep = ' ', Remove = '-', Add = '+' };

// The shortest edit script from a[0..n) to b[0..m) (Myers), or nothing past kMaxEditSteps.
std::optional<std::vector<Op>> shortestScript(const int* a, int n, const int* b, int m) {
    // Diagonals run from -(n+m) to n+m; offset maps diagonal k to the index offset+k of v.
    const int offset = n + m + 1;
    std::vector<int> v(static_cast<std::size_t>(2 * offset + 1), 0);
    std::vector<std::vector<int>> trace;
    // When n+m is at most 2000, the loop always reaches d = n+m, which is enough for any script,
    // so the search never gives up on such inputs.
    const int limit = std::min(n + m, kMaxEditSteps);
    for (int d = 0; d <= limit; ++d) {
        // Saves v on diagonals -d..d as it stood before step d, so trace[step][diagonal+step]
        // later gives the end points after step-1.
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
        for (int k = -d; k <= d; k += 2) {
            const auto at = [&](int diagonal) -> int& {
                return v[static_cast<std::size_t>(offset + diagonal)];
            };
            // Takes the move down from diagonal k+1 (an insertion) or right from k-1 (a deletion),
            // whichever reaches further. At the edges only one move exists.
            int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            // Follows the diagonal of equal lines as far as it goes.
            while (x < n && y < m && a[x] == b[y])
                ++x, ++y;
            at(k) = x;
            if (x < n || y < m)
                continue;
            // Walk back through the rows kept before each step.
            std::vector<Op> ops;
            for (int step = d; step > 0; --step) {
                const std::vector<int>& row = trace[static_cast<std::size_t>(step)];
                const auto before = [&](int diagonal) {
                    return row[diagonal + step];
                };
                const int kk = x - y;
                // The same rule as the forward step, applied to the saved row, finds which move
                // led to this step.
                const bool down = kk == -step || (kk != step && before(kk - 1) < before(kk + 1));
                const int prevK = down ? kk + 1 : kk - 1;
                const int prevX = before(prevK);
                const int prevY = prevX - prevK;
                // Undoes the matching lines that followed the move. A down move ends at (prevX,
                // prevY+1) and a right move at (prevX+1, prevY).
                while (x > prevX + (down ? 0 : 1) && y > prevY + (down ? 1 : 0)) {
                    ops.push_back(Op::Keep);
                    --x, --y;
                }
                ops.push_back(down ? Op::Add : Op::Remove);
                x = prevX;
                y = prevY;
            }
            // Matching lines before the first edit.
            while (x > 0 && y > 0) {
                ops.push_back(Op::Keep);
                --x, --y;
            }
            std::reverse(ops.begin(), ops.end());
            return ops;
        }
    }
    return std::nullopt;
}

// For example, start 4 gives "5" for length 1, "5,3" for length 3 and "4,0" for length 0.
QString range(int start, int length) {
    // diff -u: a range of one line is its number alone; an empty range names the line before.
    if (length == 1)
        return QString::number(start + 1);
    return QStringLiteral("%1,%2").arg(length == 0 ? start : start + 1).arg(length);
}

void appendLine(QString& out, QChar prefix, QStringView line) {
    qsizetype end = line.size();
    // Drops the line's own break; diff lines get CR LF instead.
    while (end > 0 && (line[end - 1] == u'\n' || line[end - 1] == u'\r'))
        --end;
    out += prefix;
    out += line.left(end);
    out += QStringLiteral("\r\n");
    // No break was removed, so this was a last line without one.
    if (end == line.size())
        out += QStringLiteral("\\ No newline at end of file\r\n");
}

} // namespace

QString unifiedDiff(QStringView before, QStringView after, const QString& beforeName,
                    const QString& afterName, int context) {
    // For equal texts the result is empty, with no headers.
    if (before == after)
        return {};
    const std::vector<QStringView> a = linesWithBreaks(before);
    const std::vector<QStringView> b = linesWithBreaks(after);
    QHash<QStringView, int> ids;
    // Both texts share ids, so a line in `before` and an equal line in `after` get the same id.
    auto idsOf = [&ids](const std::vector<QStringView>& lines) {
        std::vector<int> out;
        out.reserve(lines.size());
        for (const QStringView line : lines) {
            auto found = ids.constFind(line);
            if (found == ids.cend())
                found = ids.insert(line, static_cast<int>(ids.size()));
            out.push_back(*found);
        }
        return out;
    };
    const std::vector<int> ia = idsOf(a);
    const std::vector<int> ib = idsOf(b);

    const int n = static_cast<int>(ia.size());
    const int m = static_cast<int>(ib.size());
    int head = 0;
    // Head and tail are trimmed here so that only the changed middle is searched. Tail is capped
    // at n-head and m-head so that it never overlaps the head.
    while (head < n && head < m && ia[head] == ib[head])
        ++head;
    int tail = 0;
    while (tail < n - head && tail < m - head && ia[n - 1 - tail] == ib[m - 1 - tail])
        ++tail;
    std::vector<Op> ops(static_cast<std::size_t>(head), Op::Keep);
    const int midA = n - head - tail;
    const int midB = m - head - tail;
    if (auto middle = shortestScript(ia.data() + head, midA, ib.data() + head, midB)) {
        ops.insert(ops.end(), middle->begin(), middle->end());
    } else {
        // Past the cap, the middle becomes all removals followed by all additions.
        ops.insert(ops.end(), static_cast<std::size_t>(midA), Op::Remove);
        ops.insert(ops.end(), static_cast<std::size_t>(midB), Op::Add);
    }
    ops.insert(ops.end(), static_cast<std::size_t>(tail), Op::Keep);

    QString out = QStringLiteral("--- %1\r\n+++ %2\r\n").arg(beforeName, afterName);
    // Line numbers in a and b where each op starts.
    std::vector<int> lineA(ops.size() + 1);
    // Prefix sums: lineA[k] and lineB[k] are the 0-based lines of `before` and `after` at op k.
    // For example, Keep, Remove, Add gives lineA 0,1,2,2 and lineB 0,1,1,2.
    std::vector<int> lineB(ops.size() + 1);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        lineA[i + 1] = lineA[i] + (ops[i] != Op::Add ? 1 : 0);
        lineB[i + 1] = lineB[i] + (ops[i] != Op::Remove ? 1 : 0);
    }
    const std::size_t count = ops.size();
    std::size_t i = 0;
    while (i < count) {
        while (i < count && ops[i] == Op::Keep)
            ++i;
        if (i == count)
            break;
        // A hunk starts up to `context` kept lines before its first change.
        const std::size_t first = i >= static_cast<std::size_t>(context) ? i - context : 0;
        // Extend over changes whose gap of kept lines is at most two contexts.
        std::size_t last = i; // one past the last change of the hunk
        for (std::size_t j = i; j < count;) {
            if (ops[j] != Op::Keep) {
                last = ++j;
                continue;
            }
            std::size_t run = j;
            while (run < count && ops[run] == Op::Keep)
                ++run;
            // Kept lines that run to the end close the hunk. So does a run longer than 2*context:
            // with context 3, a gap of 6 joins two changes and a gap of 7 splits them.
            if (run == count || run - j > static_cast<std::size_t>(2 * context))
                break;
            j = run;
        }
        // Up to `context` kept lines follow the last change, fewer at the end of the text.
        const std::size_t end = std::min(count, last + static_cast<std::size_t>(context));
        out += QStringLiteral("@@ -%1 +%2 @@\r\n")
                   .arg(range(lineA[first], lineA[end] - lineA[first]),
                        range(lineB[first], lineB[end] - lineB[first]));
        for (std::size_t k = first; k < end; ++k) {
            if (ops[k] == Op::Add)
                appendLine(out, u'+', b[static_cast<std::size_t>(lineB[k])]);
            else
                appendLine(out, QChar(static_cast<char16_t>(ops[k])),
                           a[static_cast<std::size_t>(lineA[k])]);
        }
        // The next search for a change starts after this hunk's trailing context, so hunks never
        // overlap.
        i = end;
    }
    return out;
}

} // namespace mw::text
