// Every transform that rewrites a file through the YAML document must keep its meaning: run
// over the package hub corpus, the output loads again and holds the same values, down to the
// last match's block scalars and every character above U+FFFF.
#include "RewriteCheck.h"
#include "core/text/Lines.h"
#include "core/text/TextFile.h"
#include "core/transforms/SortMatches.h"

#include <QDirIterator>
#include <QFile>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

// The hub's files up to 256 KB: 549 of 567 files. The 18 larger ones are long generated lists
// (word lists, postal codes, emoji) that repeat the shapes of the smaller ones and would take
// most of the run time.
QStringList hubFiles() {
    const QString root = QStringLiteral(MATCHWRIGHT_CORPUS "/espanso-hub");
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.yml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.size() <= 256 * 1024)
            files.append(info.filePath());
    }
    files.sort();
    return files;
}

QString checkFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": cannot be read\n");
    return test::checkRewrites({path, file.readAll()});
}

// Lines after the first "matches:" line, trimmed, without empty ones, in order.
QStringList sectionLines(const QStringList& lines, qsizetype from) {
    QStringList result;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.isEmpty())
            result.append(line);
    }
    result.sort();
    return result;
}

QString checkSort(const QString& path) {
    auto loaded = text::loadTextFile(path);
    if (!loaded)
        return {};
    const QStringList& lines = loaded->lines;
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [](const QString& l) { return l.contains(u"matches:"); });
    if (at == lines.end())
        return {};
    for (const bool sortTypes : {false, true}) {
        SortSettings settings;
        settings.sortTypes = sortTypes;
        const auto sorted = sortMatches(lines.join(QStringLiteral("\r\n")), settings,
                                        QStringLiteral("/x"), QStringLiteral("f.yml"));
        // The sort moves text: where the moved text would not load (a file whose matches do
        // not begin with a trigger key), the user gets the parser report instead.
        if (!sorted && sorted.error().kind == TransformFailure::Kind::ParserReport)
            continue;
        if (!sorted)
            return path + QStringLiteral(": sort failed\n");
        const QStringList out = text::splitLines(sorted->text());
        if (sectionLines(lines, (at - lines.begin()) + 1) != sectionLines(out, 8))
            return path + QStringLiteral(": sort lost or changed a line\n");
    }
    return {};
}

TEST(HubRoundTrip, RewrittenFilesLoadAndKeepEveryText) {
    const QStringList files = hubFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "package hub corpus not found";
    // Files run in parallel; a file is the unit, so the slowest one bounds the wall time.
    const QStringList problems = QtConcurrent::blockingMapped(files, checkFile);
    const QString all = problems.join(QString());
    EXPECT_TRUE(all.isEmpty()) << all.left(4000).toStdString();
}

TEST(HubRoundTrip, SortKeepsEveryLine) {
    const QStringList files = hubFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "package hub corpus not found";
    const QStringList problems = QtConcurrent::blockingMapped(files, checkSort);
    const QString all = problems.join(QString());
    EXPECT_TRUE(all.isEmpty()) << all.left(4000).toStdString();
}

} // namespace
} // namespace mw::transforms
