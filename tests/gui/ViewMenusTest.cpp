/*
 * Checks the Theme and Zoom drop-downs of the View menu: their captions, which entry is ticked
 * from the stored settings, and what choosing an entry changes. Helpers read a menu's captions and
 * ticked entries and find an entry by caption. viewMenu also confirms that the toolbar button of
 * the same name opens the very same QMenu object, so one check covers both ways in.
 */
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;

namespace {

QStringList captions(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->text());
    return texts;
}

QStringList checked(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isChecked())
            texts.append(action->text());
    return texts;
}

// Returns nullptr when no caption matches. Callers trigger the result without a check, so the
// caption must exist.
QAction* entry(const QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// The drop-down of the View menu and the toolbar button of the same name show one menu.
const QMenu* viewMenu(MainWindowHarness& h, const char* menuName, const char* buttonName) {
    const auto* menu = h.window->findChild<QMenu*>(QString::fromLatin1(menuName));
    const auto* button = h.window->findChild<QToolButton*>(QString::fromLatin1(buttonName));
    // These use EXPECT rather than ASSERT because ASSERT cannot return from a function that has a
    // return value; callers assert on the returned pointer.
    EXPECT_NE(menu, nullptr);
    EXPECT_NE(button, nullptr);
    if (menu && button)
        EXPECT_EQ(button->menu(), menu);
    return menu;
}

} // namespace

// AppTheme is an index in the menu's order: 7 is the eighth caption and 13 the fourteenth, which
// is what triggering that entry stores.
TEST(ViewMenus, ThemeMenuListsTheNineteenThemesWithTheStoredOneTicked) {
    MainWindowHarness h("AppTheme=7\n");
    const QMenu* menu = viewMenu(h, "PopTheme", "Theme");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(
        captions(menu),
        (QStringList{"Alter Metro", "Blue Shadows", "Fluent Night", "Fluent White", "FM", "GPlus",
                     "Graphite", "Material Dark", "Material Light", "Metro DW", "Mica",
                     "Office 2007 Black", "Office 2010 Blue", "Office 2013 Blue", "Steam2", "TV-B",
                     "Windows 10", "Windows 10 Dark", "Native - no theme"}));
    // Every entry is checkable and in an exclusive group, so exactly one stays ticked.
    for (const QAction* action : menu->actions()) {
        EXPECT_TRUE(action->isCheckable()) << action->text().toStdString();
        ASSERT_NE(action->actionGroup(), nullptr);
        EXPECT_TRUE(action->actionGroup()->isExclusive());
    }
    EXPECT_EQ(checked(menu), QStringList{"Material Dark"});
    EXPECT_TRUE(h.window->darkTheme());

    entry(menu, QStringLiteral("Office 2013 Blue"))->trigger();
    EXPECT_EQ(checked(menu), QStringList{"Office 2013 Blue"});
    EXPECT_FALSE(h.window->darkTheme());
    EXPECT_TRUE(h.settingsText().contains(QStringLiteral("AppTheme=13")));
}

// Applies each theme except the native one and reads the application palette. In all three roles,
// the lightness of enabled and disabled text must differ by at least 60.
TEST(ViewMenus, EveryThemeDrawsDisabledCaptionsApartFromEnabledOnes) {
    MainWindowHarness h("AppTheme=0\n");
    const QMenu* menu = viewMenu(h, "PopTheme", "Theme");
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Native - no theme"))
            continue;
        action->trigger();
        const QPalette palette = QApplication::palette();
        for (const auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
            const int enabled = palette.color(QPalette::Active, role).lightness();
            const int disabled = palette.color(QPalette::Disabled, role).lightness();
            EXPECT_GE(std::abs(enabled - disabled), 60) << action->text().toStdString();
        }
    }
}

TEST(ViewMenus, ZoomMenuTicksTheKeptZoomAndAppliesAChoiceToEveryTab) {
    struct Case {
        const char* settings;
        const char* ticked;
    };
    // ZoomLevel indexes the captions, so 5 picks the sixth, 175%. SaveZoom=0, or an index out of
    // range such as 42, falls back to 100%.
    const Case cases[] = {
        {"SaveZoom=1\nZoomLevel=5\n", "175%"},
        {"SaveZoom=0\nZoomLevel=5\n", "100%"},  // not kept: 100%
        {"SaveZoom=1\nZoomLevel=42\n", "100%"}, // out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        MainWindowHarness h(c.settings);
        const QMenu* menu = viewMenu(h, "PopZoom", "Zoom");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(captions(menu),
                  (QStringList{"50%", "75%", "100%", "125%", "150%", "175%", "200%", "400%"}));
        EXPECT_EQ(checked(menu), QStringList{QString::fromLatin1(c.ticked)});
    }

    // Default settings for the second half, which checks a choice made after start.
    MainWindowHarness h;
    const QMenu* menu = h.window->findChild<QMenu*>(QStringLiteral("PopZoom"));
    h.window->documents().newDocument();
    auto* first = h.window->documents().active()->editor();
    // Only the direction of the SCI_GETZOOM change and its equality across tabs are checked, not a
    // value for 200%.
    const int before = first->SendScintilla(QsciScintillaBase::SCI_GETZOOM);
    entry(menu, QStringLiteral("200%"))->trigger();
    EXPECT_EQ(checked(menu), QStringList{"200%"});
    const int zoomed = first->SendScintilla(QsciScintillaBase::SCI_GETZOOM);
    EXPECT_GT(zoomed, before);
    h.window->documents().newDocument();
    EXPECT_EQ(
        h.window->documents().active()->editor()->SendScintilla(QsciScintillaBase::SCI_GETZOOM),
        zoomed)
        << "a tab opened afterwards shows the zoom in use";
}
