/*
 * Checks makePackageMatchList, which walks a packages folder, reads each package.yml and builds
 * one text listing every package's matches under a folder heading. A package counts toward
 * packageCount when it has a package.yml, even if that file has no matches, failed to parse or
 * holds only a comment; it appears in the text only when it has entries. Parse failures are
 * gathered in errors with a status line that counts the files. An outcome of NoMatchesFound, with
 * its own title and text, replaces the list when nothing is found.
 */
#include "core/espanso/PackageMatchList.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw;
using espanso::PackageListOutcome;
using test::TempDir;

TEST(PackageMatchList, HeadingsEntriesAndCountLine) {
    TempDir dir;
    dir.write(u"packages/alpha/1.0/package.yml"_s,
              "matches:\n"
              "  - trigger: ':a'\n    replace: A\n    label: Letter\n"
              "  - regex: ':r(\\d)'\n    trigger: ':both'\n    replace: R\n"
              "  - triggers: [':m', ':n']\n    replace: MN\n");
    // Capitalised keys are read like lower-case ones.
    dir.write(u"packages/beta/package.yml"_s,
              "Matches:\n  - Trigger: ':B'\n    Replace: Big\n    Label: Cap\n"
              "  - Triggers: [':x']\n    Replace: X\n");
    // A package without matches is counted but not listed; so is a file named otherwise.
    dir.write(u"packages/empty/package.yml"_s, "name: empty\n");
    // Only files named package.yml are read, so this folder adds neither a package nor a match.
    dir.write(u"packages/other/_manifest.yml"_s, "matches:\n  - trigger: ':no'\n");
    const QString root = dir.filePath(u"packages"_s);
    const espanso::PackageListResult result = espanso::makePackageMatchList(root);
    ASSERT_EQ(result.outcome, PackageListOutcome::Listed);
    // The match with both regex and trigger is listed twice, once per key. Alpha gives 4 entries
    // and beta 2, so the total is 6. Packages alpha, beta and empty make 3. Keys are padded so
    // every "=" lines up.
    EXPECT_EQ(result.text, u"Match list for packages\r\n"
                           u"---\r\nPackage folder: \r\n"_s +
                               root + u"/alpha/1.0\r\n---\r\n"_s +
                               u"Trigger  = :a\r\n Replace = A\r\n   Label = Letter\r\n"
                               u"Trigger  = :both\r\n Replace = R\r\n"
                               u"Regex    = :r(\\d)\r\n Replace = R\r\n"
                               u"Multi    = [:m, :n]\r\n Replace = MN\r\n"
                               u"---\r\nPackage folder: \r\n"_s +
                               root + u"/beta\r\n---\r\n"_s +
                               u"Trigger  = :B\r\n Replace = Big\r\n   Label = Cap\r\n"
                               u"Multi    = [:x]\r\n Replace = X\r\n"
                               u"---\r\nMatch count: 6; package count: 3\r\n---"_s);
    EXPECT_EQ(result.matchCount, 6);
    EXPECT_EQ(result.packageCount, 3);
    EXPECT_TRUE(result.errors.isEmpty());
}

TEST(PackageMatchList, FailedFilesAreReportedAndLoseTheirHeadings) {
    TempDir dir;
    dir.write(u"packages/a/package.yml"_s, "matches: [\n");
    dir.write(u"packages/b/package.yml"_s, "matches:\n  - trigger: ':b'\n    replace: B\n");
    dir.write(u"packages/c/package.yml"_s, "# only a comment\n");
    const QString root = dir.filePath(u"packages"_s);
    const espanso::PackageListResult result = espanso::makePackageMatchList(root);
    ASSERT_EQ(result.outcome, PackageListOutcome::Listed);
    // Only b lists an entry, yet all three folders count as packages: 1 match and 3 packages.
    EXPECT_EQ(result.text, u"Match list for packages\r\n---\r\nPackage folder: \r\n"_s + root +
                               u"/b\r\n---\r\nTrigger  = :b\r\n Replace = B\r\n---\r\n"
                               u"Match count: 1; package count: 3\r\n---"_s);
    // Both the unparsable file and the comment-only file count as errors, which gives 2 and the
    // plural status line.
    ASSERT_EQ(result.errors.count(), 2);
    EXPECT_TRUE(result.errors.text().startsWith(u"YAML parser error on loading file:\r\n"_s + root +
                                                u"/a/package.yml"_s));
    EXPECT_EQ(result.errors.statusLine(), u"YAML parser errors encountered in 2 package files"_s);

    // Only failures and empty packages: the heading of the failed file outlives the first check
    // and the empty list still opens, with a count of 0.
    TempDir only;
    only.write(u"packages/a/package.yml"_s, "matches: [\n");
    only.write(u"packages/b/package.yml"_s, "matches: []\n");
    const espanso::PackageListResult none =
        espanso::makePackageMatchList(only.filePath(u"packages"_s));
    ASSERT_EQ(none.outcome, PackageListOutcome::Listed);
    // Neither package lists an entry, so no heading remains, but the result is still Listed with a
    // count of 0 rather than NoMatchesFound.
    EXPECT_EQ(none.text,
              u"Match list for packages\r\n---\r\nMatch count: 0; package count: 2\r\n---"_s);
    EXPECT_EQ(none.errors.statusLine(), u"YAML parser error encountered in package file"_s);
}

TEST(PackageMatchList, NothingToListGivesTheMessage) {
    TempDir dir;
    dir.write(u"packages/a/package.yml"_s, "matches:\n  - replace: no trigger\n");
    // A match without a trigger, a folder that does not exist and an empty path all give
    // NoMatchesFound.
    for (const QString& folder :
         {dir.filePath(u"packages"_s), dir.filePath(u"nothing"_s), QString()}) {
        const espanso::PackageListResult result = espanso::makePackageMatchList(folder);
        EXPECT_EQ(result.outcome, PackageListOutcome::NoMatchesFound) << folder.toStdString();
    }
    EXPECT_EQ(espanso::packageListMessageTitle(), u"No matches found"_s);
    EXPECT_EQ(espanso::packageListMessageText(),
              u"Using the currently selected options\r\nno matches found in package folders"_s);
}
