/*
 * Checks the start page that the EditorArea stack shows while no document is open. The tests cover
 * its New, Open and recent-file buttons, its folder text and folder choices, and how it gives way
 * to a tab and comes back. They also check the close and quit shortcuts, reopening the file closed
 * last, and how the first start takes the light or dark look from the desktop and later starts
 * keep the stored choice. The helpers look widgets up by object name on the harness window.
 */
#include "MainWindowHarness.h"
#include "core/workspace/Appearance.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/shell/AppearanceController.h"
#include "gui/shell/CommandRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::test::MainWindowHarness;

namespace {

bool startPageShown(MainWindowHarness& h) {
    // This is false when no EditorArea exists. Otherwise the page counts as shown only if PnlStart
    // is the current widget and is also visible.
    auto* area = h.window->findChild<QStackedWidget*>(u"EditorArea"_s);
    return area != nullptr && area->currentWidget()->objectName() == u"PnlStart"_s &&
           area->currentWidget()->isVisible();
}

QPushButton* button(MainWindowHarness& h, const QString& name) {
    return h.window->findChild<QPushButton*>(name);
}

QString labelText(MainWindowHarness& h, const QString& name) {
    const auto* label = h.window->findChild<QLabel*>(name);
    // A missing label reads as an empty string, so text checks fail rather than crash.
    return label ? label->text() : QString();
}

} // namespace

TEST(StartPage, ShownWithoutDocumentsAndGoneWhileOneIsOpen) {
    MainWindowHarness h;
    h.dir.write(u"match/base.yml"_s, "matches: []\n");
    // The harness restarts so that the page counts the match file written just before.
    h.restart();
    ASSERT_TRUE(startPageShown(h));
    // (Whether Espanso's own folder exists on this machine adds a sentence.)
    EXPECT_TRUE(labelText(h, u"LblStartFolder"_s)
                    .startsWith(u"Active folder: %1, with 1 match file."_s.arg(h.matchFolder())));
    EXPECT_EQ(labelText(h, u"LblStartSettings"_s), u"Settings are kept in "_s + h.settingsPath());

    // "New match file" runs New: the tab replaces the page, and closing it brings the page back.
    button(h, u"BtnStartNew"_s)->click();
    // Events are processed before the tabs are counted, so the click's effects are in place.
    QApplication::processEvents();
    EXPECT_EQ(h.tabCaptions().size(), 1);
    EXPECT_FALSE(startPageShown(h));
    h.trigger(u"actClose"_s);
    EXPECT_TRUE(h.tabCaptions().isEmpty());
    EXPECT_TRUE(startPageShown(h));
}

TEST(StartPage, OpenButtonAsksForAFileAndRecentFilesReopen) {
    MainWindowHarness h;
    const QString file = h.dir.write(u"match/base.yml"_s, "matches: []\n");
    // The file name is queued before the click because the Open button draws its answer from
    // prompts.fileNames.
    h.prompts.fileNames.push_back(file);
    button(h, u"BtnStartOpen"_s)->click();
    QApplication::processEvents();
    ASSERT_EQ(h.tabCaptions(), QStringList{u"base.yml"_s});
    h.trigger(u"actClose"_s);
    ASSERT_TRUE(startPageShown(h));

    // Closing the file made it recent entry 1. The button text begins with the file name, and the
    // tooltip holds the full path.
    QPushButton* recent = button(h, u"BtnStartRecent1"_s);
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->text().startsWith(u"base.yml"_s));
    EXPECT_EQ(recent->toolTip(), file);
    recent->click();
    QApplication::processEvents();
    EXPECT_EQ(h.tabCaptions(), QStringList{u"base.yml"_s});
}

TEST(StartPage, MissingActiveFolderOffersTheFolderChoices) {
    MainWindowHarness h;
    const QString gone = h.dir.filePath(u"gone"_s);
    // The stored active folder points at a path that does not exist.
    h.dir.write(u"Matchwright.ini"_s, "[ComponentProps]\nActiveFolder=" + gone.toUtf8() + "\n");
    h.restart();
    ASSERT_TRUE(startPageShown(h));
    auto* choices = h.window->findChild<QWidget*>(u"PnlStartFolderChoices"_s);
    ASSERT_NE(choices, nullptr);
    // A missing stored folder gives way to the program's choice at start; whatever it chose,
    // the page names it, and offers the menu's choices when it is not Espanso's own folder.
    EXPECT_FALSE(labelText(h, u"LblStartFolder"_s).isEmpty());
    // Each folder choice appears as a button named BtnStart_ followed by the menu action's name.
    EXPECT_NE(h.window->findChild<QWidget*>(u"BtnStart_miAnyFlr"_s), nullptr);
}

TEST(DesktopShortcuts, CloseQuitAndReopenTheFileClosedLast) {
    MainWindowHarness h;
    auto& commands = h.window->commands();
    EXPECT_TRUE(commands.action(u"actClose"_s)->shortcuts().contains(QKeySequence(u"Ctrl+W"_s)));
    EXPECT_TRUE(commands.action(u"actClose"_s)->shortcuts().contains(QKeySequence(u"Ctrl+F4"_s)));
    EXPECT_TRUE(commands.action(u"actExit"_s)->shortcuts().contains(QKeySequence(u"Ctrl+Q"_s)));

    const QString first = h.dir.write(u"match/first.yml"_s, "matches: []\n");
    const QString second = h.dir.write(u"match/second.yml"_s, "matches: []\n");
    h.window->documents().openFile(first);
    h.window->documents().openFile(second);
    h.trigger(u"actClose"_s); // second
    h.trigger(u"actClose"_s); // first
    ASSERT_TRUE(h.tabCaptions().isEmpty());
    // The file closed last is deleted, so iReopenClosed must skip it and open second.yml.
    // Afterwards nothing reopenable is left, and updateEnabled disables the action.
    QFile::remove(first);
    // The newest closed file is gone: the one before it opens.
    EXPECT_TRUE(h.trigger(u"iReopenClosed"_s));
    EXPECT_EQ(h.tabCaptions(), QStringList{u"second.yml"_s});
    commands.updateEnabled();
    EXPECT_FALSE(commands.action(u"iReopenClosed"_s)->isEnabled());
}

TEST(DesktopPreference, FirstStartFollowsTheDesktopThenTheStoredChoice) {
    for (const bool dark : {true, false}) {
        mw::test::TempDir dir;
        const QString settings = dir.filePath(u"Matchwright.ini"_s);
        mw::test::ScriptedPrompts prompts;
        int asked = 0;
        // The counter shows how many times the desktop preference was asked for.
        const auto prefersDark = [&asked, dark] {
            ++asked;
            return dark;
        };
        {
            // The first window is destroyed at the end of this block, before the second one starts
            // from the same settings file.
            mw::gui::MainWindow window({settings, QStringList{}, &prompts, prefersDark});
            EXPECT_EQ(window.appearance().isDark(), dark);
            EXPECT_EQ(window.appearance().themeIndex(),
                      dark ? mw::workspace::kDefaultDarkTheme : mw::workspace::kDefaultLightTheme);
        }
        // The look chosen is stored; the next start keeps it whatever the desktop says.
        mw::gui::MainWindow again({settings, QStringList{}, &prompts, [] {
                                       return true;
                                   }});
        EXPECT_EQ(again.appearance().isDark(), dark);
        EXPECT_EQ(asked, 1);
    }
}
