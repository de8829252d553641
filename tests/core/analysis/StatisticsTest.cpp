/*
 * Tests of computeStats over four scopes: the active folder, the folder with its subfolders, the
 * packages folder, and the imported files. Each result is a text block and a list of parser
 * errors. counts builds the expected counts block, and fixtureFolder gives the fixture path in the
 * form the text prints it. The error lists show which scopes read the folder's own files.
 */
#include "core/analysis/Statistics.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mw::analysis;
using mw::test::TempDir;

namespace {
// The fixture path is cleaned and turned into native separators, so that it matches the path
// printed in the result text.
QString fixtureFolder() {
    return QDir::toNativeSeparators(
        QDir::cleanPath(QStringLiteral(MATCHWRIGHT_FIXTURES "/analysis/stats")));
}
// The total is derived from the three trigger kinds. For example, counts(3, 5, 1, 2, 2, 1) prints
// a total of 8 before the form and script counts.
QString counts(int files, int standard, int multi, int regex, int forms, int scripts) {
    return QStringLiteral("YML file count: %1\r\nStandard trigger count: %2\r\n"
                          "Multi trigger count: %3\r\nRegex trigger count: %4\r\n"
                          "Total trigger count: %5\r\nForm count: %6\r\nScript count: %7")
        .arg(files)
        .arg(standard)
        .arg(multi)
        .arg(regex)
        .arg(standard + multi + regex)
        .arg(forms)
        .arg(scripts);
}
} // namespace

// kinds.yml: an empty trigger, a match with trigger and regex, a three-element triggers list, a
// flow match, a form match and vars with a form, a script and a "Script"; plain.yml: one regex;
// broken.yml fails; sub/, Packages/ and packages/ hold one trigger each.
TEST(Statistics, FourScopesOverTheFixture) {
    const QString folder = fixtureFolder();
    // The packages path is joined with the native separator, so it compares equal to the path the
    // result prints.
    const QString packages = folder + QDir::separator() + QStringLiteral("packages");
    struct Case {
        StatsScope scope;
        QString text;
    };
    // The tree scope adds a line saying the packages subfolder was excluded. The imported scope
    // prints no folder path, and here it counts nothing, since no fixture file imports another.
    const Case cases[] = {
        {StatsScope::ActiveFolder, QStringLiteral("Stats for active folder:\r\n") + folder +
                                       QStringLiteral("\r\n") + counts(3, 5, 1, 2, 2, 1)},
        {StatsScope::ActiveFolderTree,
         QStringLiteral("Stats for active folder and subfolders of:\r\n") + folder +
             QStringLiteral("\r\nPackages subfolder has been excluded\r\n") +
             counts(4, 7, 1, 2, 2, 1)},
        {StatsScope::PackagesFolder, QStringLiteral("Stats for packages folder:\r\n") + packages +
                                         QStringLiteral("\r\n") + counts(1, 1, 0, 0, 0, 0)},
        {StatsScope::ImportedFiles,
         QStringLiteral("Stats for imported files:\r\n") + counts(0, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scope));
        const StatsResult result = computeStats(c.scope, folder, packages);
        EXPECT_EQ(result.text, c.text);
        // Gathering the imports reads the folder files, so that scope meets broken.yml too.
        if (c.scope == StatsScope::PackagesFolder) {
            // The packages scope reads only the packages folder and never meets broken.yml.
            EXPECT_TRUE(result.errors.isEmpty());
        } else {
            ASSERT_EQ(result.errors.count(), 1);
            EXPECT_TRUE(result.errors.entries()[0].contains(QStringLiteral("broken.yml")));
            EXPECT_EQ(result.errors.statusLine(),
                      QStringLiteral("YAML parser error encountered in match file"));
        }
    }
}

TEST(Statistics, ImportedFilesOnlyAndTheirFailuresOutOfTheCount) {
    TempDir dir;
    // The one readable import holds one standard trigger and one multi trigger, written as a
    // one-element list.
    dir.write(QStringLiteral("lib/one.yml"), "matches:\n  - trigger: a\n  - triggers: [b]\n");
    dir.write(QStringLiteral("lib/bad.yml"), "# nothing\n");
    // Of the three imports, bad.yml holds only a comment and gone.yml does not exist. The trigger
    // in a.yml itself stays out of this scope.
    dir.write(QStringLiteral("a.yml"), "imports: [./lib/one.yml, ./lib/bad.yml, ./lib/gone.yml]\n"
                                       "matches:\n  - trigger: not counted\n");
    dir.write(QStringLiteral("z.yml"), "[broken\n");
    const StatsResult result = computeStats(StatsScope::ImportedFiles, dir.path(), QString());
    EXPECT_EQ(result.text,
              QStringLiteral("Stats for imported files:\r\n") + counts(1, 1, 1, 0, 0, 0));
    // The three errors come from bad.yml, gone.yml and z.yml, which is read while gathering the
    // imports. Only one.yml is counted as a file.
    EXPECT_EQ(result.errors.count(), 3);
    EXPECT_EQ(result.errors.statusLine(),
              QStringLiteral("YAML parser errors encountered in 3 match files"));
}
