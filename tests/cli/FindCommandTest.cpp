/*
 * Runs the find command over a small folder to check its matching rules. Matching ignores case by
 * default, and the --case, --word and --recursive options change it. The command exits 1 when no
 * file matches and 2 without a folder or with a nonexistent one.
 */
#include "CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;

TEST(FindCommand, ListsMatchingFilesByTheFindRules) {
    TempDir dir;
    dir.write(u"a.yml"_s, "say Hello");
    dir.write(u"b.yml"_s, "category");
    // Holds the search text, but its name ends in .yml~ and no case lists it.
    dir.write(u"base.yml~"_s, "hello");
    dir.write(u"sub/c.yml"_s, "hello cat");
    const QString root = dir.path();
    struct Case {
        QStringList args;
        int exit;
        QString out;
    };
    const Case cases[] = {
        {{u"hello"_s, root}, 0, root + u"/a.yml\n"_s},
        {{u"hello"_s, root, u"--case"_s}, 1, QString()},
        {{u"cat"_s, root}, 0, root + u"/b.yml\n"_s},
        {{u"cat"_s, root, u"--word"_s}, 1, QString()},
        {{u"cat"_s, root, u"--word"_s, u"--recursive"_s}, 0, root + u"/sub/c.yml\n"_s},
        {{u"hello"_s}, 2, QString()},
        {{u"hello"_s, root + u"/none"_s}, 2, QString()},
    };
    for (const Case& c : cases) {
        const auto result = mw::test::runCli(QStringList{u"find"_s} + c.args);
        EXPECT_EQ(result.exitCode, c.exit) << c.args.join(u' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(result.out), c.out) << c.args.join(u' ').toStdString();
    }
}
