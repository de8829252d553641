/*
 * Checks unifiedDiff against exact expected output for small cases. For larger ones it applies the
 * diff to the old text with applyDiff and compares the result with the new text. numbered builds
 * the numbered texts that both kinds of test use.
 */
#include "core/text/UnifiedDiff.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using mw::text::unifiedDiff;

namespace {

// Applies a unified diff the way patch does, checking every kept and removed line against
// `before`; fails the test on any mismatch. Lines are compared without their breaks.
QString applyDiff(const QString& before, const QString& diff) {
    // Splitting at LF keeps a trailing empty element for a final break, and the join at the end
    // restores it, so the text's ends survive; a CR stays part of its line.
    const QStringList old = before.split(u'\n');
    QStringList out;
    qsizetype next = 0; // index in `old` of the first line not yet copied
    const QStringList lines = QString(diff)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression header(QStringLiteral("^@@ -(\\d+)(?:,(\\d+))? \\+\\d+"));
    // Starts at 2 to skip the --- and +++ header lines.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto match = header.match(line);
        if (match.hasMatch()) {
            const qsizetype start = match.captured(1).toInt();
            const qsizetype length = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
            // A missing length means 1. With length 0 the start is the line the insertion follows,
            // so it is already the 0-based index of the next line; otherwise start is 1-based and
            // one is subtracted. Old lines before the hunk are copied unchanged.
            const qsizetype first = length == 0 ? start : start - 1;
            while (next < first)
                out.append(old[next++]);
            continue;
        }
        if (line.startsWith(u'\\'))
            continue;
        const QString text = line.mid(1);
        if (line.startsWith(u'+')) {
            out.append(text);
        } else {
            EXPECT_LT(next, old.size());
            EXPECT_EQ(old.value(next), text) << "at line " << next + 1;
            if (line.startsWith(u' '))
                out.append(text);
            ++next;
        }
    }
    // Copies the old lines that follow the last hunk.
    while (next < old.size())
        out.append(old[next++]);
    return out.join(u'\n');
}

// Writes the lines "0" to count-1, prefixes mark to every changeEvery-th line starting at 0 (to
// none when changeEvery is 0), and ends with a break: numbered(3, 2, "x") is "x0\n1\nx2\n".
QString numbered(int count, int changeEvery, const QString& mark) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(changeEvery > 0 && i % changeEvery == 0 ? mark + QString::number(i)
                                                             : QString::number(i));
    return lines.join(u'\n') + u'\n';
}

} // namespace

TEST(UnifiedDiff, WritesHunksAsDiffDoes) {
    const struct {
        const char* name;
        QString before;
        QString after;
        QString diff;
    } cases[] = {
        {"equal texts", "a\nb\n", "a\nb\n", ""},
        {"one line changed amid context", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         "1\n2\n3\n4\nV\n6\n7\n8\n9\n",
         "--- x\r\n+++ y\r\n@@ -2,7 +2,7 @@\r\n 2\r\n 3\r\n 4\r\n-5\r\n+V\r\n 6\r\n 7\r\n 8\r\n"},
        {"insertion into an empty file", "", "a\n", "--- x\r\n+++ y\r\n@@ -0,0 +1 @@\r\n+a\r\n"},
        {"a line break added at the end", "a\nb", "a\nb\n",
         "--- x\r\n+++ y\r\n@@ -1,2 +1,2 @@\r\n a\r\n-b\r\n\\ No newline at end of file\r\n+b\r\n"},
        {"a line end changed alone", "a\r\nb\r\n", "a\nb\r\n",
         "--- x\r\n+++ y\r\n@@ -1,2 +1,2 @@\r\n-a\r\n+a\r\n b\r\n"},
        {"changes far apart make two hunks", numbered(20, 0, {}),
         QString(numbered(20, 0, {}))
             .replace(QStringLiteral("\n1\n"), QStringLiteral("\nA\n"))
             .replace(QStringLiteral("\n18\n"), QStringLiteral("\nB\n")),
         "--- x\r\n+++ y\r\n@@ -1,5 +1,5 @@\r\n 0\r\n-1\r\n+A\r\n 2\r\n 3\r\n 4\r\n"
         "@@ -16,5 +16,5 @@\r\n 15\r\n 16\r\n 17\r\n-18\r\n+B\r\n 19\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unifiedDiff(c.before, c.after, QStringLiteral("x"), QStringLiteral("y")), c.diff)
            << c.name;
}

// Whatever the shape of the change, the diff turns the old text into the new one: small edits
// go through the shortest script, a file changed throughout through the fallback.
TEST(UnifiedDiff, AppliedToTheOldTextGivesTheNewOne) {
    const struct {
        const char* name;
        QString before;
        QString after;
    } cases[] = {
        {"scattered edits", numbered(300, 7, QStringLiteral("x")),
         numbered(300, 11, QStringLiteral("y"))},
        {"lines removed and added", QStringLiteral("a\nb\nc\nd\ne\nf\n"),
         QStringLiteral("b\nc\nX\nY\ne\nf\ng\n")},
        {"every line changed, past the search's limit", numbered(5000, 1, QStringLiteral("p")),
         numbered(5000, 1, QStringLiteral("q"))},
        {"whole text replaced", QStringLiteral("a\nb\n"), QStringLiteral("c\n")},
    };
    for (const auto& c : cases) {
        const QString diff =
            unifiedDiff(c.before, c.after, QStringLiteral("x"), QStringLiteral("y"));
        ASSERT_FALSE(diff.isEmpty()) << c.name;
        EXPECT_EQ(applyDiff(c.before, diff), c.after) << c.name;
    }
}
