/*
 * Tests of the match browser. browseActiveFolder, browseImportedMatches and browsePackages each
 * read YML files into a BrowserTree, and the tests compare its roots, its counts, its status text
 * and its error list. treeLines flattens the tree text so that a whole tree compares as one
 * string. findBrowserNode returns the index path of the node a phrase hits. browserSearchPhrase
 * cuts a multi-trigger node text down to the part that is searched. Each test writes its files
 * into a fresh TempDir, so no folder content carries over from one test to the next.
 */
#include "core/analysis/MatchesBrowser.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mw::analysis;
using mw::test::TempDir;

namespace {
// browserTreeText separates nodes with CRLF. Replacing each CRLF with "|" turns a tree into one
// literal, and the leading blanks that mark depth survive. For example, "  Last one" is one level
// below "zeta" and "    orphan" is two levels below it.
QString treeLines(const BrowserTree& tree) {
    return browserTreeText(tree).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
}
} // namespace

TEST(MatchesBrowser, NodesLabelsQuotedMultiTriggersAndSorting) {
    TempDir dir;
    // One file mixes several shapes: a single trigger with a label, a label without a trigger, a
    // flow triggers list with double-quoted, single-quoted, plain, empty and mapping elements, a
    // list whose only element is empty, and a match carrying both a regex and a trigger.
    dir.write(QStringLiteral("b.yml"),
              "matches:\n"
              "  - trigger: zeta\n    label: Last one\n"
              "  - label: orphan\n"                            // hangs under the label added last
              "  - triggers: [\":a\", ':b', pc, '', {x: 1}]\n" // empty and mapping left out
              "  - triggers: ['']\n"                           // no element with text: no node
              "  - regex: 'r\\d'\n    trigger: Alpha\n");
    // A second file uses a block-style triggers list, so both list styles end up in the same tree.
    dir.write(QStringLiteral("a.yml"), "matches:\n  - triggers:\n      - ':one'\n");
    // The false excludes subfolders, and the C locale is passed so the order and the status text
    // do not depend on the machine's locale.
    const BrowserTree tree = browseActiveFolder(dir.path(), false, QLocale::c());
    EXPECT_TRUE(tree.hasMatches);
    // Quoted elements keep their quotes as written, the plain pc is shown double-quoted, and the
    // regex match gives two roots, Alpha and r\d. The label sits under zeta, and the orphan label
    // sits under that label.
    EXPECT_EQ(treeLines(tree), QStringLiteral("[\":a\",':b',\"pc\"]|[':one']|Alpha|r\\d|zeta|"
                                              "  Last one|    orphan"));
    // The five roots are counted as triggers, while the two label nodes are not. The ['']-only
    // match adds nothing to the count.
    EXPECT_EQ(tree.triggerCount, 5);
    EXPECT_EQ(tree.fileCount, 2);
    EXPECT_EQ(tree.statusText, QStringLiteral("Found 5 matches from 2 YML files in the active "
                                              "folder"));
}

TEST(MatchesBrowser, ActiveFolderStatusTextsAndPackagesExclusion) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> files;
        bool subfolders;
        QString status;
        QString tree;
    };
    const QByteArray one = "matches:\n  - trigger: t\n";
    const QByteArray two = "matches:\n  - trigger: t\n  - trigger: u\n";
    // Files that parse but hold no matches, including empty ones, still count as YML files. With
    // exactly 1 match or 1 file the singular "match" or "file" is used. An empty tree shows a
    // single placeholder line instead of nodes.
    const Case cases[] = {
        {"no files",
         {},
         false,
         QStringLiteral("No matches found - there are no YML files in the active folder"),
         QStringLiteral("No matches found in the active folder")},
        {"one file, nothing in it",
         {{QStringLiteral("a.yml"), "x: 1\n"}},
         false,
         QStringLiteral("Found no matches from 1 YML file in the active folder"),
         QStringLiteral("No matches found in the active folder")},
        {"two files, nothing",
         {{QStringLiteral("a.yml"), ""}, {QStringLiteral("b.yml"), ""}},
         false,
         QStringLiteral("Found no matches from 2 YML files in the active folder"),
         QStringLiteral("No matches found in the active folder")},
        {"one node",
         {{QStringLiteral("a.yml"), one}},
         false,
         QStringLiteral("Found 1 match from 1 YML file in the active folder"),
         QStringLiteral("t")},
        {"one file, two nodes",
         {{QStringLiteral("a.yml"), two}},
         false,
         QStringLiteral("Found 2 matches from 1 YML file in the active folder"),
         QStringLiteral("t|u")},
        {"subfolders: packages left out, Packages kept",
         {{QStringLiteral("a.yml"), one},
          {QStringLiteral("packages/x/package.yml"), two},
          {QStringLiteral("Packages/y.yml"), one}},
         true,
         QStringLiteral("Found 2 matches from 2 YML files in the active folder"),
         QStringLiteral("t|t")},
        {"without subfolders only the folder's own files",
         {{QStringLiteral("a.yml"), one}, {QStringLiteral("sub/b.yml"), one}},
         false,
         QStringLiteral("Found 1 match from 1 YML file in the active folder"),
         QStringLiteral("t")},
    };
    // Each case gets its own TempDir, and SCOPED_TRACE names the case, so a failure points at the
    // row of the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, bytes] : c.files)
            dir.write(name, bytes);
        // In the subfolder case the lowercase packages/ folder is left out while Packages/ is
        // read. The two t roots come from a.yml and Packages/y.yml.
        const BrowserTree tree = browseActiveFolder(dir.path(), c.subfolders, QLocale::c());
        EXPECT_EQ(tree.statusText, c.status);
        EXPECT_EQ(treeLines(tree), c.tree);
    }
}

TEST(MatchesBrowser, ActiveFolderInsideAPackagesFolderShowsNoFiles) {
    TempDir dir;
    dir.write(QStringLiteral("packages/p/package.yml"), "matches:\n  - trigger: t\n");
    // The active folder itself lies under a packages folder. No file is counted, even though
    // package.yml sits directly in it.
    const BrowserTree tree = browseActiveFolder(dir.filePath(QStringLiteral("packages/p")), false);
    EXPECT_EQ(tree.fileCount, 0);
    EXPECT_EQ(tree.statusText,
              QStringLiteral("No matches found - there are no YML files in the active folder"));
}

TEST(MatchesBrowser, ParserErrorsLeaveTheOtherFilesShown) {
    TempDir dir;
    // "trigger: x: y" puts a mapping value where the scanner does not allow one, so this file
    // fails to load.
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: x: y\n");
    dir.write(QStringLiteral("b.yml"), "matches:\n  - trigger: ok\n");
    const BrowserTree tree = browseActiveFolder(dir.path(), false, QLocale::c());
    // Only b.yml contributes a node. The failed file is still counted in fileCount and reported
    // once in the errors.
    EXPECT_EQ(treeLines(tree), QStringLiteral("ok"));
    EXPECT_EQ(tree.fileCount, 2);
    ASSERT_EQ(tree.errors.count(), 1);
    EXPECT_TRUE(tree.errors.entries()[0].startsWith(
        QStringLiteral("YAML parser error on loading file:\r\n")));
    EXPECT_EQ(tree.errors.statusLine(),
              QStringLiteral("YAML parser error encountered in match file"));
}

TEST(MatchesBrowser, ImportedFilesUnderFileNodesWithSizeLimitAndErrors) {
    TempDir dir;
    const QString big =
        dir.write(QStringLiteral("lib/big.yml"),
                  "matches:\n  - trigger: big\n    replace: '" + QByteArray(128000, 'x') + "'\n");
    const QString small =
        dir.write(QStringLiteral("lib/small.yml"), "matches:\n  - trigger: ':s'\n    label: Small\n"
                                                   "  - trigger: ':r'\n");
    // A file holding only a comment is reported as a package not loaded, rather than yielding an
    // empty node.
    const QString bad = dir.write(QStringLiteral("lib/bad.yml"), "# nothing\n");
    dir.write(QStringLiteral("a.yml"),
              "imports:\n  - ./lib/big.yml\n  - ./lib/small.yml\n  - ./lib/bad.yml\n");
    // z.yml is not imported, but gathering the imports reads every folder file, so its parser
    // error becomes the first entry.
    dir.write(QStringLiteral("z.yml"), "[broken\n");

    const BrowserTree tree = browseImportedMatches(dir.path(), QLocale::c());
    EXPECT_EQ(tree.skippedLargeFiles, QStringList{QDir::toNativeSeparators(big)});
    // Imported files become roots under their native paths. Their triggers are sorted beneath them
    // (":r" before ":s"), and the label "Small" hangs under ":s".
    EXPECT_EQ(treeLines(tree),
              QDir::toNativeSeparators(small) + QStringLiteral("|  :r|  :s|    Small"));
    // The three imports (big, small and bad) are counted as files, even though only small.yml
    // yields triggers.
    EXPECT_EQ(tree.fileCount, 3);
    EXPECT_EQ(tree.triggerCount, 2);
    EXPECT_EQ(tree.statusText, QStringLiteral("Found 2 matches from 3 imported YML files"));
    ASSERT_EQ(tree.errors.count(), 2);
    EXPECT_TRUE(tree.errors.entries()[0].startsWith(
        QStringLiteral("YAML parser error on loading file:\r\n")));
    EXPECT_EQ(tree.errors.entries()[1].section(QStringLiteral("\r\n"), 0, 1),
              QStringLiteral("Package not loaded due to YAML parser error in:\r\n") +
                  QDir::toNativeSeparators(bad));
    EXPECT_EQ(tree.errors.statusLine(),
              QStringLiteral("YAML parser errors encountered in 2 imported files"));

    // The search for a trigger that has a label finds only leaves in this browser.
    EXPECT_EQ(findBrowserNode(tree.roots, QStringLiteral(":S"), true), (std::vector<int>{}));
    // The match ignores case and looks inside the text: "sma" hits the label "Small". Its path is
    // root 0, then child 1 (":s"), then child 0. The root text also contains "small", but it is
    // not a leaf.
    EXPECT_EQ(findBrowserNode(tree.roots, QStringLiteral("sma"), true),
              (std::vector<int>{0, 1, 0}));
    // Without the leaves-only flag the same phrase finds ":s" itself, at path {0, 1}.
    EXPECT_EQ(findBrowserNode(tree.roots, QStringLiteral(":S"), false), (std::vector<int>{0, 1}));

    TempDir none;
    // A folder with an empty matches list and no imports gives the texts used when nothing is
    // imported.
    none.write(QStringLiteral("a.yml"), "matches: []\n");
    const BrowserTree empty = browseImportedMatches(none.path());
    EXPECT_EQ(empty.statusText,
              QStringLiteral("No matches found - there are no imported YML files"));
    EXPECT_EQ(treeLines(empty), QStringLiteral("No matches found in imported files"));
}

TEST(MatchesBrowser, PackagesReadOnlyPackageDefinitions) {
    TempDir dir;
    // Package definitions are found one version folder down as well as directly in a package
    // folder. The _manifest.yml beside one of them is never read for matches.
    dir.write(QStringLiteral("p1/1.0/package.yml"), "matches:\n  - trigger: ':p1'\n");
    dir.write(QStringLiteral("p1/1.0/_manifest.yml"), "matches:\n  - trigger: ':no'\n");
    dir.write(QStringLiteral("p2/package.yml"), "matches:\n  - trigger: ':p2'\n");
    // The broken package definition shows no node, but it still counts as a package in the status
    // text and gives the single error.
    dir.write(QStringLiteral("p3/package.yml"), "[broken\n");
    const BrowserTree tree = browsePackages(dir.path(), QLocale::c());
    EXPECT_EQ(treeLines(tree), QStringLiteral(":p1|:p2"));
    EXPECT_EQ(tree.statusText, QStringLiteral("Found 2 matches from 3 packages"));
    EXPECT_EQ(tree.errors.statusLine(),
              QStringLiteral("YAML parser error encountered in a package file"));

    struct Case {
        std::vector<std::pair<QString, QByteArray>> files;
        QString status;
    };
    // When nothing matched, the text counts "package files". Once there are matches it counts
    // "packages". An empty packages folder gets its own text.
    const Case cases[] = {
        {{}, QStringLiteral("No matches found - there are no YML files in packages")},
        {{{QStringLiteral("p/package.yml"), "x: 1\n"}},
         QStringLiteral("Found no matches from 1 package file")},
        {{{QStringLiteral("p/package.yml"), ""}, {QStringLiteral("q/package.yml"), ""}},
         QStringLiteral("Found no matches from 2 package files")},
        {{{QStringLiteral("p/package.yml"), "matches:\n  - trigger: a\n  - trigger: b\n"}},
         QStringLiteral("Found 2 matches from 1 package")},
        {{{QStringLiteral("p/package.yml"), "matches:\n  - trigger: a\n"},
          {QStringLiteral("q/package.yml"), ""}},
         QStringLiteral("Found 1 matches from 2 packages")},
    };
    for (const Case& c : cases) {
        TempDir packages;
        for (const auto& [name, bytes] : c.files)
            packages.write(name, bytes);
        EXPECT_EQ(browsePackages(packages.path()).statusText, c.status);
    }
}

TEST(MatchesBrowser, SearchPhraseOfMultiTriggerNodes) {
    // A bracketed list of more than one element is cut just after its first comma, keeping the
    // first element with its quotes.
    EXPECT_EQ(browserSearchPhrase(QStringLiteral("[\":a\",':b']")), QStringLiteral("[\":a\","));
    EXPECT_EQ(browserSearchPhrase(QStringLiteral("['x',\"y\"]")), QStringLiteral("['x',"));
    // Text without brackets and a one-element list are returned whole. An empty tree searched with
    // an empty phrase yields an empty path.
    EXPECT_EQ(browserSearchPhrase(QStringLiteral(":a,b")), QStringLiteral(":a,b"));
    EXPECT_EQ(browserSearchPhrase(QStringLiteral("[\":only\"]")), QStringLiteral("[\":only\"]"));
    EXPECT_EQ(findBrowserNode({}, QString(), false), (std::vector<int>{}));
}
