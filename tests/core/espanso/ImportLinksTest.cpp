/*
 * Checks gatherImportLinks, which reads the imports lists of the YAML files in a folder and
 * returns one sorted list of link targets. Duplicate paths collapse, the sort follows the given
 * locale and ignores letter case, and files that fail to parse are collected as errors with their
 * own status line. Helpers give the empty-list text and resolve a link against the folder.
 */
#include "core/espanso/ImportLinks.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw;
using test::TempDir;

TEST(ImportLinks, GatheredOnceSortedWithoutLetterCaseAndErrorsReported) {
    TempDir dir;
    dir.write(u"match/a.yml"_s, "imports:\n  - '/x/zeta.yml'\n  - '/x/Beta.yml'\n"
                                "  - './local.yml'\n");
    // The same path again is one link; a path differing in letter case is another.
    dir.write(u"match/b.yml"_s, "imports:\n  - '/x/zeta.yml'\n  - '/x/beta.yml'\n"
                                "  - 'C:\\\\Users\\\\m\\\\alpha.yml'\n");
    // An unclosed flow sequence makes this file fail to parse; it adds one error and no links.
    dir.write(u"match/broken.yml"_s, "imports: [\n");
    const QString folder = dir.filePath(u"match"_s);
    const espanso::ImportLinks links = espanso::gatherImportLinks(folder, QLocale::c());
    // The relative link is made absolute against the match folder. Beta and beta both stay as
    // distinct paths, and /x/zeta.yml from both files appears once.
    EXPECT_EQ(links.links,
              (QStringList{dir.filePath(u"match/local.yml"_s), u"/x/Beta.yml"_s, u"/x/beta.yml"_s,
                           u"/x/zeta.yml"_s, u"C:\\Users\\m\\alpha.yml"_s}));
    ASSERT_EQ(links.errors.count(), 1);
    EXPECT_TRUE(
        links.errors.text().startsWith(u"YAML parser error on checking for imports in file:\r\n"_s +
                                       dir.filePath(u"match/broken.yml"_s)));
    // A single error gives the singular status line.
    EXPECT_EQ(links.errors.statusLine(), u"YAML parser error encountered in imported file"_s);
}

TEST(ImportLinks, SortedInTheUsersLocaleIgnoringCase) {
    TempDir dir;
    dir.write(u"m/a.yml"_s, "imports: ['/p/b.yml', '/p/Ä.yml', '/p/a.yml', '/p/C.yml']\n");
    const espanso::ImportLinks links =
        espanso::gatherImportLinks(dir.filePath(u"m"_s), QLocale(QLocale::German));
    // In German order Ä sorts beside a, and C after b, despite its capital.
    EXPECT_EQ(links.links,
              (QStringList{u"/p/a.yml"_s, u"/p/Ä.yml"_s, u"/p/b.yml"_s, u"/p/C.yml"_s}));
}

TEST(ImportLinks, NoLinksAndWhereALinkLeads) {
    TempDir dir;
    dir.write(u"m/a.yml"_s, "matches: []\n");
    EXPECT_TRUE(espanso::gatherImportLinks(dir.filePath(u"m"_s)).links.isEmpty());
    EXPECT_EQ(espanso::noLinksFoundText(), u"No links found"_s);
    // A relative link is joined to the folder; an absolute one is returned as it is.
    EXPECT_EQ(espanso::importLinkTarget(u"/m"_s, u"sub/x.yml"_s), u"/m/sub/x.yml"_s);
    EXPECT_EQ(espanso::importLinkTarget(u"/m"_s, u"/abs/y.yml"_s), u"/abs/y.yml"_s);
}
