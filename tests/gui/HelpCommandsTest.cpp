/*
 * Checks that the help pages the program links to exist in the local docs folder, and that the
 * site's product page names the running version. Commands and F1 open pages through the harness
 * prompts, which record each opened URL and each message shown. Links with other schemes are
 * refused with a "Link not opened" message. The keyboard shortcut page is written into the cache
 * folder from the registered commands. Each test builds its own MainWindowHarness.
 */
#include "gui/settings/HelpCommands.h"
#include "MainWindowHarness.h"
#include "core/update/UpdateCheck.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/settings/SettingsController.h"
#include "gui/settings/UpdateController.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/HelpLinks.h"
#include "support/Printers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;
using namespace Qt::Literals::StringLiterals;

// Every page the program links to ships in the help folder, anchors included, so help works
// offline and no link ends on a missing page.
TEST(HelpPages, EveryLinkedPageIsInstalled) {
    // Site-relative paths that helpPageUrl maps to local files. The one with a fragment also needs
    // an element with that id.
    const QStringList paths = {u"/"_s,
                               u"/usage/matches/"_s,
                               u"/usage/imports/"_s,
                               u"/usage/convert/"_s,
                               u"/usage/folder/"_s,
                               u"/usage/yaml/"_s,
                               u"/usage/tips/"_s,
                               u"/usage/syncedit/"_s,
                               u"/usage/shortcuts/"_s,
                               u"/support/troubleshoot/#yaml-parser-errors"_s,
                               u"/support/license/"_s,
                               u"/setup/changelog/"_s,
                               u"/setup/download/"_s};
    // With no docs folder, none of the URLs below could be local files.
    ASSERT_FALSE(mw::gui::docsFolder().isEmpty());
    for (const QString& path : paths) {
        const QUrl url(mw::gui::helpPageUrl(path));
        // Asserted, since the page is then read from that local path.
        ASSERT_TRUE(url.isLocalFile()) << path.toStdString();
        const QString html = QString::fromUtf8(mw::test::readAll(url.toLocalFile()));
        // An h1 heading marks a real page rather than an empty or stray file.
        EXPECT_TRUE(html.contains(u"<h1>"_s)) << path.toStdString();
        if (url.hasFragment())
            EXPECT_TRUE(html.contains(u"id=\""_s + url.fragment() + u'"')) << path.toStdString();
    }
}

// The help folder is also the program's web site; its product-information page, which the update
// check reads, names the version being built, so a release cannot announce an older one.
TEST(HelpPages, TheSitesProductPageNamesThisVersion) {
    MainWindowHarness h;
    const QString running = h.window->settingsController().updates().runningVersion();
    const QByteArray page =
        mw::test::readAll(QDir(mw::gui::docsFolder()).filePath(u"update/mwu.htm"_s));
    // judgeUpdate compares the running version with the one the page names. Anything but Current
    // prints both versions.
    const mw::update::UpdateResult result = mw::update::judgeUpdate(running, page);
    EXPECT_EQ(result.outcome, mw::update::UpdateOutcome::Current)
        << result.latestVersion.toStdString() << " " << running.toStdString();
}

TEST(HelpCommands, HelpMenuOpensLocalPagesAndEspansoDocs) {
    MainWindowHarness h;
    struct Case {
        const char* command;
        const char* ending;
    };
    // Each menu command must open exactly one URL, an existing local file whose path ends as
    // given.
    const Case cases[] = {{"miTips", "/usage/tips/index.html"},
                          {"miSync", "/usage/syncedit/index.html"},
                          {"miChgLog", "/setup/changelog/index.html"},
                          {"miLicense", "/support/license/index.html"}};
    for (const Case& c : cases) {
        h.prompts.openedUrls.clear();
        ASSERT_TRUE(h.trigger(QString::fromLatin1(c.command)));
        ASSERT_EQ(h.prompts.openedUrls.size(), 1) << c.command;
        const QUrl url(h.prompts.openedUrls[0]);
        EXPECT_TRUE(url.isLocalFile() && QFileInfo::exists(url.toLocalFile())) << c.command;
        EXPECT_TRUE(url.path().endsWith(QString::fromLatin1(c.ending))) << c.command;
    }
    h.prompts.openedUrls.clear();
    ASSERT_TRUE(h.trigger(u"miDocs"_s));
    // Only the external documentation link leaves the local pages.
    EXPECT_EQ(h.prompts.openedUrls, QStringList{u"https://espanso.org/docs/"_s});
    EXPECT_TRUE(h.prompts.questions.empty());

    // Anything but web, mail and our own pages is refused.
    h.prompts.openedUrls.clear();
    // openLink returns false for a file: URL, records no URL and shows exactly one message.
    EXPECT_FALSE(mw::gui::openLink(h.prompts, u"file:///etc/passwd"_s));
    EXPECT_TRUE(h.prompts.openedUrls.isEmpty());
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, u"Link not opened"_s);
}

// F1 opens the help index, also while the editor has the focus, and types nothing.
TEST(HelpCommands, F1OpensTheHelpIndex) {
    MainWindowHarness h;
    const QString file =
        h.writeMatchFile(u"base.yml"_s, "matches:\n  - trigger: a\n    replace: b\n");
    h.window->documents().openFile(file);
    QsciScintilla* editor = h.window->currentEditor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // F1 is sent while the editor has the focus.
    QTest::keyClick(editor, Qt::Key_F1);
    ASSERT_EQ(h.prompts.openedUrls.size(), 1) << h.prompts.titles().join(u", "_s).toStdString();
    const QUrl url(h.prompts.openedUrls[0]);
    EXPECT_TRUE(url.isLocalFile() && QFileInfo::exists(url.toLocalFile()));
    EXPECT_EQ(url, QUrl(mw::gui::helpPageUrl(u"/"_s)));
    // The text is unchanged, so F1 typed nothing into the editor.
    EXPECT_EQ(editor->text(), u"matches:\n  - trigger: a\n    replace: b\n"_s);

    const QAction* item = h.window->commands().action(u"miHelpIndex"_s);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(item->text(), u"Matchwright help"_s);
}

// The list is made from the commands themselves: every command with keys is on it, once.
TEST(HelpCommands, KeyboardShortcutsListTheRegisteredKeys) {
    MainWindowHarness h;
    // The shortcut page is written under XDG_CACHE_HOME. It is pointed at the test folder and then
    // restored, unset again if qgetenv gave a null array.
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", h.dir.filePath(u"cache"_s).toUtf8());
    ASSERT_TRUE(h.trigger(u"miShortcuts"_s));
    if (cache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", cache);
    ASSERT_EQ(h.prompts.openedUrls.size(), 1) << h.prompts.titles().join(u", "_s).toStdString();
    const QUrl url(h.prompts.openedUrls[0]);
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.toLocalFile().startsWith(h.dir.filePath(u"cache"_s)));
    const QString page = QString::fromUtf8(mw::test::readAll(url.toLocalFile()));
    EXPECT_TRUE(page.contains(u"<h2>File</h2>"_s));
    EXPECT_TRUE(page.contains(u"<tr><td><kbd>Ctrl+S</kbd></td><td>Save</td></tr>"_s));
    // Counts the commands that have keys. Each one's primary shortcut, in native text and
    // HTML-escaped, must appear in a kbd cell.
    int withKeys = 0;
    for (const QAction* action : h.window->commands().actions()) {
        if (action->shortcuts().isEmpty())
            continue;
        ++withKeys;
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        EXPECT_TRUE(page.contains(u"<kbd>"_s + keys.toHtmlEscaped()))
            << action->objectName().toStdString();
    }
    // More than five commands with keys guards against an empty list passing the checks trivially.
    EXPECT_GT(withKeys, 5);
    // One table row per command with keys means none is listed twice.
    EXPECT_EQ(page.count(u"<tr><td>"_s), withKeys);
    EXPECT_TRUE(page.contains(u"Matchwright help</a>"_s));
}
