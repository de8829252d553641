/*
 * Checks the help helpers. findDocsFolder finds the help folder next to the executable, pageUrl
 * turns a site path into a local page address, isAllowedLink decides which links may be opened,
 * and shortcutsPage builds an HTML table of key bindings. Each lookup that resolves to a local
 * file must land inside the help folder and on an existing index.html; otherwise it returns an
 * empty string or false.
 */
#include "core/help/HelpPages.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using namespace mw;
using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;

TEST(HelpPages, FoundBesideTheProgramOrInItsShareFolder) {
    TempDir dir;
    // An installed program: PREFIX/bin/matchwright with PREFIX/share/matchwright/docs.
    const QString bin = dir.mkdir(u"usr/bin"_s);
    // No candidate has an index.html yet, so the result is empty.
    EXPECT_EQ(help::findDocsFolder(bin), QString());
    dir.write(u"usr/share/matchwright/docs/index.html"_s, "<html></html>");
    EXPECT_EQ(help::findDocsFolder(bin), dir.filePath(u"usr/share/matchwright/docs"_s));
    // Run from the build tree: build/src/app with build/share/matchwright/docs.
    const QString app = dir.mkdir(u"build/src/app"_s);
    dir.write(u"build/share/matchwright/docs/index.html"_s, "<html></html>");
    // From build/src/app the search climbs two levels to reach build/share/matchwright/docs, while
    // from usr/bin it climbs one to reach usr/share.
    EXPECT_EQ(help::findDocsFolder(app), dir.filePath(u"build/share/matchwright/docs"_s));
    // A portable copy with "docs" beside the executable comes first.
    dir.write(u"usr/bin/docs/index.html"_s, "<html></html>");
    EXPECT_EQ(help::findDocsFolder(bin), dir.filePath(u"usr/bin/docs"_s));
    // A folder without the help index does not count.
    dir.mkdir(u"build/src/app/docs"_s);
    // An empty docs folder beside the program is passed over in favour of the share folder, which
    // has an index.
    EXPECT_EQ(help::findDocsFolder(app), dir.filePath(u"build/share/matchwright/docs"_s));
}

TEST(HelpPages, PageAddressesStayInsideTheHelpFolder) {
    TempDir dir;
    const QString docs = dir.mkdir(u"docs"_s);
    dir.write(u"docs/index.html"_s, "");
    dir.write(u"docs/support/troubleshoot/index.html"_s, "");
    dir.write(u"secret/index.html"_s, "");
    const QString page = QDir(docs).filePath(u"support/troubleshoot/index.html"_s);
    // A trailing slash path maps to its index.html, and the fragment is added to the file URL
    // unchanged.
    EXPECT_EQ(help::pageUrl(docs, u"/support/troubleshoot/#yaml-parser-errors"_s),
              QUrl::fromLocalFile(page).toString() + u"#yaml-parser-errors"_s);
    EXPECT_EQ(help::pageUrl(docs, u"/support/troubleshoot"_s),
              QUrl::fromLocalFile(page).toString());
    EXPECT_EQ(help::pageUrl(docs, u"/"_s),
              QUrl::fromLocalFile(QDir(docs).filePath(u"index.html"_s)).toString());
    EXPECT_EQ(help::pageUrl(docs, u"/usage/missing/"_s), QString());
    // A path that climbs out with .. gives an empty string, even though secret/index.html exists.
    EXPECT_EQ(help::pageUrl(docs, u"/../secret/"_s), QString());
    EXPECT_EQ(help::pageUrl(QString(), u"/"_s), QString());
}

TEST(HelpPages, OnlyWebMailAndOurOwnFilesAreOpened) {
    TempDir dir;
    const QString docs = dir.mkdir(u"docs"_s);
    const QString inside = dir.write(u"docs/usage/index.html"_s, "");
    const QString outside = dir.write(u"other/run.sh"_s, "");
    // A symbolic link inside docs that points outside it; the check must follow it to its target.
    QFile::link(outside, dir.filePath(u"docs/usage/escape.html"_s));
    struct Case {
        QUrl url;
        bool allowed;
    };
    // Web and mail schemes are allowed. Local files are allowed only when their resolved path is a
    // file inside docs, so the folder itself, a .. path and the link out are all refused. Other
    // schemes, and https with no host, are refused.
    const Case cases[] = {
        {QUrl(u"https://espanso.org/docs/"_s), true},
        {QUrl(u"http://example.org"_s), true},
        {QUrl(u"mailto:someone@example.org"_s), true},
        {QUrl::fromLocalFile(inside), true},
        {QUrl(QUrl::fromLocalFile(inside).toString() + u"#top"_s), true},
        {QUrl::fromLocalFile(outside), false},
        {QUrl::fromLocalFile(dir.filePath(u"docs/usage/escape.html"_s)), false}, // a link out
        {QUrl::fromLocalFile(dir.filePath(u"docs/../other/run.sh"_s)), false},
        {QUrl::fromLocalFile(docs), false},
        {QUrl(u"javascript:alert(1)"_s), false},
        {QUrl(u"ftp://example.org/x"_s), false},
        {QUrl(u"smb://server/share"_s), false},
        {QUrl(u"https://"_s), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(help::isAllowedLink(c.url, {docs}), c.allowed) << c.url.toString().toStdString();
}

TEST(HelpPages, ShortcutsPageGroupsRowsAndEscapesTexts) {
    const QString page =
        help::shortcutsPage({{u"File"_s, u"Save"_s, u"Ctrl+S"_s},
                             {u"File"_s, u"Save All"_s, u"Ctrl+Shift+S"_s},
                             {u"Edit"_s, u"Find <text> & replace"_s, u"Ctrl+F, F3"_s}},
                            u"file:///usr/share/matchwright/docs/index.html"_s);
    // Rows are grouped by their first field, and the groups keep the order in which they first
    // appear: File, then Edit.
    EXPECT_EQ(page.count(u"<h2>"_s), 2);
    EXPECT_LT(page.indexOf(u"<h2>File</h2>"_s), page.indexOf(u"<h2>Edit</h2>"_s));
    EXPECT_TRUE(page.contains(u"<tr><td><kbd>Ctrl+S</kbd></td><td>Save</td></tr>"_s));
    // Row texts are HTML-escaped, so the raw <text> never appears.
    EXPECT_TRUE(page.contains(u"Find &lt;text&gt; &amp; replace"_s));
    EXPECT_FALSE(page.contains(u"<text>"_s));
    EXPECT_TRUE(page.contains(u"href=\"file:///usr/share/matchwright/docs/index.html\""_s));
    EXPECT_TRUE(
        help::shortcutsPage({}, QString()).contains(u"No command has a keyboard shortcut"_s));
}
