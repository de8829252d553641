/*
 * Drives the main window through the harness to check the Tools, Imports and Packages menus, the
 * runner for Espanso commands, the read-only log tab and the backup commands. Each test builds a
 * MainWindowHarness, writes files into its folder `h.dir` and triggers commands by object name. It
 * then reads back what the harness's prompts recorded: questions with their titles, texts, icons
 * and buttons, opened URLs, folder dialogs, clipboard text and paths shown in the file manager.
 * Command tests first empty the install paths, so a stub script on PATH, or the absence of one,
 * decides what runs. Queued answers in `h.prompts.answers` reply to questions in the order they
 * are asked.
 */
#include "MainWindowHarness.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/espanso/EspansoController.h"
#include "gui/espanso/ImportsPackagesMenus.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/ErrorWindow.h"
#include "support/EspansoStub.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::gui::PromptButton;
using mw::gui::PromptIcon;
using mw::test::EspansoStub;
using mw::test::MainWindowHarness;

namespace {

QString activeText(MainWindowHarness& h) {
    // CRLF is turned into LF so expectations can be written with "\n" however the document stores
    // its line breaks.
    return h.window->documents().active()->text().replace(u"\r\n"_s, u"\n"_s);
}

// Separators come out as "-", so a whole menu can be compared with one string list.
QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? u"-"_s : action->text());
    return texts;
}

QMenu* menu(MainWindowHarness& h, const QString& name) {
    // The menu is looked up by object name among the menu bar's children. A missing menu records a
    // failure and returns null.
    auto* found = h.window->menuBar()->findChild<QMenu*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A window that finds no Espanso but a stub on PATH (or nothing, without one).
void noInstalledEspanso(MainWindowHarness& h) {
    h.window->espanso().setInstallPaths({});
}

// Writes a text key into the window's settings file (each command reads it afresh).
void writeSetting(MainWindowHarness& h, const mw::settings::TextKey& key, const QString& value) {
    // An ASSERT inside a void helper only leaves the helper, so the calling test goes on even if
    // the write-back failed.
    mw::settings::IniFile ini = mw::settings::IniFile::openOrDefaults(h.settingsPath());
    ini.writeText(key, value);
    ASSERT_TRUE(ini.writeBack().has_value());
}

QStringList linkTexts(MainWindowHarness& h) {
    // Emitting aboutToShow rebuilds the Imports menu's link submenu, as opening the menu would,
    // before its entries are read.
    Q_EMIT menu(h, u"mImp"_s)->aboutToShow();
    return actionTexts(menu(h, u"smImp"_s));
}

} // namespace

TEST(EspansoMenus, ToolsImportsPackagesAndTheLogButton) {
    MainWindowHarness h;
    const QStringList tools = actionTexts(menu(h, u"mTools"_s));
    EXPECT_TRUE(tools.contains(u"Espanso commands"_s));
    EXPECT_TRUE(tools.contains(u"Backup active folder"_s));
    EXPECT_TRUE(tools.contains(u"Copy list of files in active folder"_s));
    // Browse imported matches sits in the Imports menu, not in Tools.
    EXPECT_FALSE(tools.contains(u"Browse imported matches"_s));
    EXPECT_EQ(actionTexts(menu(h, u"smCmd"_s)),
              (QStringList{u"List matches"_s, u"List packages"_s, u"List paths"_s}));
    EXPECT_EQ(menu(h, u"mImp"_s)->title(), u"&Imports"_s);
    EXPECT_EQ(actionTexts(menu(h, u"mImp"_s)),
              (QStringList{u"Links from active folder"_s, u"Browse imported matches"_s,
                           u"Help on imports"_s}));
    const QStringList packages = actionTexts(menu(h, u"mPkg"_s));
    ASSERT_GE(packages.size(), 6);
    // Only entries 2 to 4 of the Packages menu are pinned; the first two are not checked here.
    EXPECT_EQ(packages.mid(2, 3),
              (QStringList{u"List matches in packages"_s, u"Browse matches in packages folder"_s,
                           u"Visit packages hub"_s}));
    QAction* log = h.window->commands().action(u"TBtnLog"_s);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->text(), u"Log"_s);
    EXPECT_EQ(log->toolTip(), u"Open Espanso log as read-only"_s);
    EXPECT_TRUE(h.window->findChild<QToolBar*>(u"TBMain"_s)->actions().contains(log));

    // The URLs are recorded instead of opening a browser, in the order the commands were
    // triggered.
    h.trigger(u"miPkgHub"_s);
    h.trigger(u"miImpHlp"_s);
    ASSERT_EQ(h.prompts.openedUrls.size(), 2);
    EXPECT_EQ(h.prompts.openedUrls[0], u"https://hub.espanso.org/"_s);
    EXPECT_TRUE(h.prompts.openedUrls[1].contains(u"usage/imports"_s));
}

TEST(EspansoCommands, OutputTabsWithAStubOnPath) {
    MainWindowHarness h;
    noInstalledEspanso(h);
    const EspansoStub stub(h.dir, mw::test::knownAnswers(h.dir.filePath(u"runtime"_s)));
    ASSERT_TRUE(h.trigger(u"miListMatch"_s));
    // The output tab starts with a header naming the command and a blank line, followed by the
    // command's output. The non-ASCII text comes through intact.
    EXPECT_EQ(activeText(h), u"Output of Espanso command 'espanso match list'\n\n"
                             u":hi - Hello\n:gr - Grüße €\n"_s);
    h.trigger(u"miListPkg"_s);
    EXPECT_TRUE(activeText(h).startsWith(u"Output of Espanso command 'espanso package list'\n\n"
                                         u"basic-emojis"_s));
    h.trigger(u"miListPath"_s);
    EXPECT_TRUE(activeText(h).contains(u"Runtime: "_s + h.dir.filePath(u"runtime"_s)));
    // Each command opens its own tab, giving three in all, and none asks a question.
    EXPECT_EQ(h.tabCaptions().size(), 3);
    EXPECT_TRUE(h.prompts.questions.empty());
}

TEST(EspansoCommands, TheSettingNamesTheExecutable) {
    MainWindowHarness h;
    noInstalledEspanso(h);
    // The setting names a script that is written only afterwards; the path is read when the
    // command runs.
    writeSetting(h, mw::settings::Keys::EspansoExe, h.dir.filePath(u"chosen/espanso-cli"_s));
    const QString chosen = h.dir.write(u"chosen/espanso-cli"_s, "#!/bin/sh\necho \"chosen $*\"\n");
    // The owner gets execute permission so the shell script can run.
    QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const EspansoStub onPath(h.dir, "echo 'from PATH'\n");
    h.trigger(u"miListPath"_s);
    // "chosen path" shows two things: the script named by the setting ran instead of the one on
    // PATH, and it received the argument "path".
    EXPECT_EQ(activeText(h), u"Output of Espanso command 'espanso path'\n\nchosen path\n"_s);
}

TEST(EspansoCommands, WithoutAnExecutableTheMessagesAppearAndNothingRuns) {
    MainWindowHarness h;
    noInstalledEspanso(h);
    const QByteArray path = qgetenv("PATH");
    // With PATH pointing at an empty folder, no executable can be found at all. PATH is restored
    // before any ASSERT, so a failure cannot leave it changed for later tests.
    qputenv("PATH", QFile::encodeName(h.dir.mkdir(u"empty-bin"_s)));
    for (const QString& id : {u"miListMatch"_s, u"miListPkg"_s, u"miListPath"_s})
        h.trigger(id);
    qputenv("PATH", path);
    // Each of the three commands shows its own error. The first line is shared and the second
    // names the command, joined by "\r\n", and no tab is opened.
    ASSERT_EQ(h.prompts.questions.size(), 3U);
    const QString details[] = {u"Unable to run match list command "_s,
                               u"Unable to run package list command "_s,
                               u"Unable to run path list command "_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h.prompts.questions[i].title, u"Command not run"_s);
        EXPECT_EQ(h.prompts.questions[i].text,
                  u"Cannot locate Espanso executable\r\n"_s + details[i]);
        EXPECT_EQ(h.prompts.questions[i].icon, PromptIcon::Error);
    }
    EXPECT_TRUE(h.tabCaptions().isEmpty());
}

TEST(EspansoCommands, AHungCommandIsStoppedByTheTimeLimitOrByCancel) {
    MainWindowHarness h;
    noInstalledEspanso(h);
    const EspansoStub stub(h.dir, "exec sleep 60\n");
    mw::platform::RunLimits limits;
    // The stub sleeps for 60 s, so the 300 ms limit is what ends this run. The message names both
    // the command and the limit.
    limits.timeoutMs = 300;
    h.window->espanso().setLimits(limits);
    h.trigger(u"miListMatch"_s);
    ASSERT_EQ(h.prompts.questions.size(), 1U);
    EXPECT_EQ(h.prompts.questions[0].title, u"Command stopped"_s);
    EXPECT_EQ(h.prompts.questions[0].text,
              u"Espanso command 'espanso match list' did not finish within 300 ms\r\n"
              u"The command was stopped"_s);
    EXPECT_TRUE(h.tabCaptions().isEmpty());

    // The busy box appears while the command runs; its Cancel ends it without a message.
    limits.timeoutMs = 30000;
    h.window->espanso().setLimits(limits);
    bool cancelled = false;
    std::function<void()> cancelWhenShown;
    // The lambda polls every 20 ms until the progress dialog named "EspansoRun" is visible, then
    // clicks its button. Holding the lambda in a std::function lets it schedule itself again.
    cancelWhenShown = [&] {
        auto* box = h.window->findChild<QProgressDialog*>(u"EspansoRun"_s);
        if (box == nullptr || !box->isVisible())
            return QTimer::singleShot(20, cancelWhenShown);
        auto* button = box->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), u"Cancel"_s);
        cancelled = true;
        button->click();
    };
    // The first poll is posted before the command starts. The test expects the poll to run while
    // the command is still going, so events must be processed during the wait.
    QTimer::singleShot(0, cancelWhenShown);
    h.trigger(u"miListPkg"_s);
    EXPECT_TRUE(cancelled);
    // The count is still 1, so a cancelled run adds no message and opens no tab.
    EXPECT_EQ(h.prompts.questions.size(), 1U);
    EXPECT_TRUE(h.tabCaptions().isEmpty());
}

TEST(EspansoLog, OpensReadOnlyWithTheCaretOnTheLastLineAndReloads) {
    MainWindowHarness h;
    noInstalledEspanso(h);
    const QString runtime = h.dir.mkdir(u"runtime"_s);
    const EspansoStub stub(h.dir, mw::test::knownAnswers(runtime));
    h.dir.write(u"runtime/espanso.log"_s, "started\nloaded 3 files\nlast entry\n");
    h.trigger(u"TBtnLog"_s);
    ASSERT_EQ(h.tabCaptions(), QStringList{u"Espanso log (read-only)"_s});
    mw::gui::EditorView* log = h.window->documents().active();
    EXPECT_EQ(activeText(h), u"started\nloaded 3 files\nlast entry\n"_s);
    int line = -1;
    int column = -1;
    log->editor()->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 0);
    EXPECT_TRUE(log->editor()->isReadOnly());
    EXPECT_FALSE(log->isModified());
    EXPECT_EQ(h.window->windowTitle(), u"Matchwright - Espanso log (read-only)"_s);

    // Active: reloaded without a question.
    h.dir.write(u"runtime/espanso.log"_s, "started\nnew entry\n");
    // Triggering the log again while its tab is active reloads it directly.
    h.trigger(u"TBtnLog"_s);
    EXPECT_TRUE(h.prompts.questions.empty());
    EXPECT_EQ(h.tabCaptions(), QStringList{u"Espanso log (read-only)"_s});
    EXPECT_EQ(activeText(h), u"started\nnew entry\n"_s);

    // Open but not active: the question; No changes nothing, Yes reloads.
    h.trigger(u"miNew"_s);
    h.dir.write(u"runtime/espanso.log"_s, "third\n");
    h.prompts.answers = {mw::gui::No};
    h.trigger(u"TBtnLog"_s);
    ASSERT_EQ(h.prompts.questions.size(), 1U);
    EXPECT_EQ(h.prompts.questions[0].title, u"Log already open"_s);
    EXPECT_EQ(h.prompts.questions[0].text,
              u"Espanso log is already loaded\r\nDo you want to reload it?"_s);
    EXPECT_EQ(h.prompts.questions[0].buttons, unsigned{mw::gui::Yes | mw::gui::No});
    EXPECT_EQ(h.tabCaptions(), (QStringList{u"Espanso log (read-only)"_s, u"Untitled01"_s}));
    h.prompts.answers = {mw::gui::Yes};
    // Answering Yes reloads the existing log tab instead of adding a second one, and the log
    // becomes the active tab again.
    h.trigger(u"TBtnLog"_s);
    EXPECT_EQ(h.tabCaptions().size(), 2);
    EXPECT_EQ(h.tabCaptions().count(u"Espanso log (read-only)"_s), 1);
    EXPECT_EQ(activeText(h), u"third\n"_s);

    // "Reload file" on the log tab reads it again.
    h.dir.write(u"runtime/espanso.log"_s, "fourth\n");
    h.trigger(u"iReload"_s);
    EXPECT_EQ(activeText(h), u"fourth\n"_s);
    // The count stays at 2, the questions from the two previous triggers, so Reload file asks
    // nothing on the log tab.
    EXPECT_EQ(h.prompts.questions.size(), 2U);
}

TEST(EspansoLog, TitleWithoutPathAndAMissingLog) {
    MainWindowHarness h("ShowPath=0\n");
    noInstalledEspanso(h);
    const QString runtime = h.dir.mkdir(u"runtime"_s);
    const EspansoStub stub(h.dir, mw::test::knownAnswers(runtime));
    h.trigger(u"TBtnLog"_s);
    // With ShowPath=0, the title shows only the application name, without the tab caption.
    EXPECT_EQ(h.window->windowTitle(), u"Matchwright"_s);
    // No log there: the message, and the empty read-only tab stays.
    ASSERT_EQ(h.prompts.questions.size(), 1U);
    EXPECT_EQ(h.prompts.questions[0].title, u"Espanso log"_s);
    // The message names the exact path where the log was expected, which is under the runtime
    // folder.
    EXPECT_TRUE(h.prompts.questions[0].text.contains(runtime + u"/espanso.log"_s));
    ASSERT_EQ(h.tabCaptions(), QStringList{u"Espanso log (read-only)"_s});
    EXPECT_TRUE(h.window->documents().active()->editor()->isReadOnly());
    EXPECT_TRUE(activeText(h).isEmpty());
}

TEST(ImportsMenu, LinksSortedOpenedOnClickAndTheBrowserFollows) {
    MainWindowHarness h;
    // The file name contains "&". The menu text doubles it so it is not taken as a mnemonic, while
    // the tab caption shows a single "&".
    const QString lib = h.dir.write(u"lib/Shared & more.yml"_s, "matches: []\n");
    h.dir.write(u"match/a.yml"_s, "imports:\n  - '" + lib.toUtf8() + "'\n  - '/x/b.yml'\n");
    // "/x/b.yml" is imported by both files but is listed once, and "/x/A.yml" comes before it.
    h.dir.write(u"match/b.yml"_s, "imports: ['/x/b.yml', '/x/A.yml']\n");
    QAction* browse = h.window->commands().action(u"miImpMatch"_s);
    EXPECT_EQ(linkTexts(h),
              (QStringList{QString(lib).replace(u"&"_s, u"&&"_s), u"/x/A.yml"_s, u"/x/b.yml"_s}));
    EXPECT_TRUE(browse->isEnabled());
    menu(h, u"smImp"_s)->actions().front()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(h.tabCaptions(), QStringList{u"Shared & more.yml"_s});
    // A link to a file that is not there says so.
    menu(h, u"smImp"_s)->actions().at(1)->trigger();
    ASSERT_EQ(h.prompts.questions.size(), 1U);
    EXPECT_EQ(h.prompts.questions[0].title, u"Open file"_s);

    // With no match files left, the submenu holds only the "No links found" entry and Browse is
    // disabled.
    QFile::remove(h.dir.filePath(u"match/a.yml"_s));
    QFile::remove(h.dir.filePath(u"match/b.yml"_s));
    EXPECT_EQ(linkTexts(h), QStringList{u"No links found"_s});
    EXPECT_FALSE(browse->isEnabled());
}

TEST(ImportsMenu, ParserErrorsShowTheErrorToolbar) {
    MainWindowHarness h;
    h.dir.write(u"match/a.yml"_s, "imports: ['/x/a.yml']\n");
    // One file has an unclosed flow sequence and one has a bad indent. Both are counted in the
    // status text, while the good file's link still appears.
    h.dir.write(u"match/bad.yml"_s, "imports: [\n");
    h.dir.write(u"match/worse.yml"_s, "matches:\n- a\n b: c\n");
    EXPECT_EQ(linkTexts(h), QStringList{u"/x/a.yml"_s});
    EXPECT_TRUE(h.window->findChild<QToolBar*>(u"TBError"_s)->isVisible());
    EXPECT_EQ(h.window->errorWindow()->statusText(),
              u"YAML parser errors encountered in 2 imported files"_s);
    EXPECT_TRUE(h.window->errorWindow()->reportText().startsWith(
        u"YAML parser error on checking for imports in file:"_s));
    // Opening the menu again hides the toolbar first.
    QFile::remove(h.dir.filePath(u"match/bad.yml"_s));
    QFile::remove(h.dir.filePath(u"match/worse.yml"_s));
    linkTexts(h);
    EXPECT_FALSE(h.window->findChild<QToolBar*>(u"TBError"_s)->isVisible());
}

TEST(PackagesMenu, ListOfPackageMatchesAndItsMessage) {
    MainWindowHarness h;
    writeSetting(h, mw::settings::Keys::PkgFolder, h.dir.filePath(u"match/packages"_s));
    // The package file uses capitalised keys, and its match still appears in the list.
    h.dir.write(u"match/packages/p/1.0/package.yml"_s,
                "Matches:\n  - Trigger: ':p'\n    Replace: P\n");
    // The broken package counts towards the package count of 2 and raises the parser-error
    // toolbar.
    h.dir.write(u"match/packages/q/package.yml"_s, "matches: [\n");
    // The window is restarted so it picks up the package folder written to the settings.
    h.restart();
    ASSERT_EQ(h.window->packagesFolder(), h.dir.filePath(u"match/packages"_s));
    h.trigger(u"miPkgList"_s);
    EXPECT_EQ(activeText(h), u"Match list for packages\n---\nPackage folder: \n"_s +
                                 h.dir.filePath(u"match/packages/p/1.0"_s) +
                                 u"\n---\nTrigger  = :p\n Replace = P\n---\n"
                                 u"Match count: 1; package count: 2\n---"_s);
    EXPECT_TRUE(h.window->findChild<QToolBar*>(u"TBError"_s)->isVisible());
    EXPECT_EQ(h.window->errorWindow()->statusText(),
              u"YAML parser error encountered in package file"_s);

    QFile::remove(h.dir.filePath(u"match/packages/p/1.0/package.yml"_s));
    QFile::remove(h.dir.filePath(u"match/packages/q/package.yml"_s));
    // With no package files, the message appears, the error toolbar is hidden and no output tab is
    // added to the one already open.
    h.trigger(u"miPkgList"_s);
    ASSERT_EQ(h.prompts.questions.size(), 1U);
    EXPECT_EQ(h.prompts.questions[0].title, u"No matches found"_s);
    EXPECT_EQ(h.prompts.questions[0].text,
              u"Using the currently selected options\r\nno matches found in package folders"_s);
    EXPECT_FALSE(h.window->findChild<QToolBar*>(u"TBError"_s)->isVisible());
    EXPECT_EQ(h.tabCaptions().size(), 1);
}

TEST(Backup, QuestionsArchiveAndShowInFolder) {
    MainWindowHarness h;
    h.dir.write(u"match/base.yml"_s, "matches: []\n");
    h.dir.write(u"match/packages/p/package.yml"_s, "name: p\n");
    const QString out = h.dir.mkdir(u"out"_s);
    // The picker returns `out`. The two Yes answers include subfolders and then open the folder.
    h.prompts.fileNames = {out};
    h.prompts.answers = {mw::gui::Yes, mw::gui::Yes};
    h.trigger(u"miActivBak"_s);
    ASSERT_EQ(h.prompts.dialogs.size(), 1U);
    EXPECT_EQ(h.prompts.dialogs[0].title, u"Select destination folder for backup"_s);
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"Confirm folder level"_s, u"Backup created"_s}));
    EXPECT_EQ(h.prompts.questions[0].text, u"Do you want to include subfolders?"_s);
    EXPECT_EQ(h.prompts.questions[1].text,
              u"ZIP file with match files created with\r\ndate and time stamp in selected "
              u"folder\r\nDo you want to open the folder now?"_s);
    // Exactly one archive is written, named with the "espanso_backup_" prefix, and its full path
    // is what gets shown in the file manager.
    const QStringList archives = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(archives.size(), 1);
    EXPECT_TRUE(archives[0].startsWith(u"espanso_backup_"_s));
    EXPECT_EQ(h.prompts.shownInFileManager, QStringList{QDir(out).filePath(archives[0])});

    // Cancelled picker: nothing; a destination that cannot take the archive: the writer's message.
    h.prompts.questions.clear();
    // The first pick is cancelled and asks nothing. The second names a folder that does not exist,
    // so after the subfolder question the writer's failure message follows.
    h.prompts.fileNames = {std::nullopt, h.dir.filePath(u"nowhere"_s)};
    h.trigger(u"miActivBak"_s);
    EXPECT_TRUE(h.prompts.questions.empty());
    h.prompts.answers = {mw::gui::No};
    h.trigger(u"miActivBak"_s);
    EXPECT_EQ(h.prompts.titles(),
              (QStringList{u"Confirm folder level"_s, u"Backup not created"_s}));
    EXPECT_TRUE(h.prompts.questions[1].text.startsWith(u"Cannot create the archive in "_s));
}

TEST(Backup, CopyListOfFiles) {
    MainWindowHarness h;
    // The files are written b before a, and the list still comes out as a.yml, b.yml. With No for
    // subfolders, sub/c.yml is left out.
    h.dir.write(u"match/b.yml"_s, "x");
    h.dir.write(u"match/a.yml"_s, "x");
    h.dir.write(u"match/sub/c.yml"_s, "x");
    h.prompts.answers = {mw::gui::No};
    h.trigger(u"miActivCopy"_s);
    EXPECT_EQ(h.prompts.titles(), (QStringList{u"Confirm folder level"_s, u"Clipboard updated"_s}));
    EXPECT_EQ(h.prompts.questions[1].text, u"File list copied to clipboard"_s);
    EXPECT_EQ(h.prompts.questions[1].icon, PromptIcon::Information);
    EXPECT_TRUE(h.prompts.clipboard.startsWith(u"List generated on:\r\n"_s));
    EXPECT_TRUE(h.prompts.clipboard.endsWith(u"\r\nActive folder:\r\n"_s + h.matchFolder() +
                                             u"\r\nYML files in folder:\r\na.yml\r\nb.yml"_s));
    h.prompts.answers = {mw::gui::Yes};
    h.trigger(u"miActivCopy"_s);
    // With subfolders included, files are listed by full path, such as that of sub/c.yml.
    EXPECT_TRUE(h.prompts.clipboard.contains(u"Active folder plus subfolders from:\r\n"_s));
    EXPECT_TRUE(h.prompts.clipboard.contains(h.dir.filePath(u"match/sub/c.yml"_s)));

    // An empty folder: the header and nothing after its last line break.
    QDir(h.matchFolder()).removeRecursively();
    // The folder is recreated empty, so the list has its header and nothing after the final line
    // break.
    QDir().mkpath(h.matchFolder());
    h.prompts.answers = {mw::gui::No};
    h.trigger(u"miActivCopy"_s);
    EXPECT_TRUE(h.prompts.clipboard.endsWith(u"YML files in folder:\r\n"_s));
}
