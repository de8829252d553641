// Every registered command must be reachable by a user: from the menu bar, a toolbar, a context
// menu, or (for the few listed as key-only) by its key. A feature that registers a command and
// forgets to list it fails here.
#include "MainWindowHarness.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/MenuLayout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;

namespace {

// Actions a user can reach through menus, toolbars and context menus of the window.
class Reach {
public:
    // Gathers actions from the menu bar, from every toolbar, and from each tool button's default
    // action and drop-down menu. It also walks every QMenu under the window, which findChildren
    // finds at any depth.
    explicit Reach(QWidget& window) {
        if (auto* main = qobject_cast<QMainWindow*>(&window))
            addActions(main->menuBar()->actions());
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            addActions(bar->actions());
        for (QToolButton* button : window.findChildren<QToolButton*>()) {
            if (button->defaultAction() != nullptr)
                addAction(button->defaultAction());
            if (button->menu() != nullptr)
                addActions(button->menu()->actions());
        }
        // Context menus: whatever menu the window owns, popped up from a panel or a strip.
        for (QMenu* menu : window.findChildren<QMenu*>())
            addActions(menu->actions());
    }

    // True when the action was found on any of the paths the constructor walked, submenus
    // included.
    bool holds(const QAction* action) const { return reached_.contains(action); }
    const QSet<const QAction*>& actions() const { return reached_; }

private:
    void addActions(const QList<QAction*>& actions) {
        for (QAction* action : actions)
            addAction(action);
    }
    // An action already in reached_ is skipped, which ends the walk when the same submenu is found
    // through several paths.
    void addAction(QAction* action) {
        if (reached_.contains(action))
            return;
        reached_.insert(action);
        // A widget action whose widget is a tool button keeps its real actions on that button, so
        // the button's default action and menu are walked as well.
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
            if (auto* button = qobject_cast<QToolButton*>(widgetAction->defaultWidget())) {
                if (button->defaultAction() != nullptr)
                    addAction(button->defaultAction());
                if (button->menu() != nullptr)
                    addActions(button->menu()->actions());
            }
        if (action->menu() != nullptr)
            addActions(action->menu()->actions());
    }

    // Compared by pointer, so an action counts as reachable only when that exact QAction object
    // was found.
    QSet<const QAction*> reached_;
};

} // namespace

// A key-only command must have a shortcut and be added to the main window itself, since a
// QAction's shortcut only fires while some widget holds it. Every other command must be found by
// Reach. Finally, each key-only id must also be registered.
TEST(CommandReachability, EveryCommandIsInAMenuAToolbarOrListedAsKeyOnly) {
    MainWindowHarness h;
    mw::gui::CommandRegistry& commands = h.window->commands();
    const Reach reach(*h.window);
    const QStringList& keyOnly = mw::gui::keyOnlyCommands();
    for (const QString& id : commands.ids()) {
        const QAction* action = commands.action(id);
        if (keyOnly.contains(id)) {
            EXPECT_FALSE(action->shortcut().isEmpty())
                << "command '" << id.toStdString()
                << "' is listed as key-only in keyOnlyCommands() (src/gui/shell/MenuLayout.cpp) "
                   "but has no key: give it a shortcut or list it in a menu instead";
            EXPECT_TRUE(h.window->actions().contains(action))
                << "key-only command '" << id.toStdString()
                << "' is not held by the main window, so its key does nothing";
            continue;
        }
        EXPECT_TRUE(reach.holds(action))
            << "command '" << id.toStdString()
            << "' is registered but no menu, submenu, toolbar or context menu holds it: list it in "
               "mainMenuLayout() or tabMenuLayout() (src/gui/shell/MenuLayout.cpp), in the "
               "toolbar or context menu of its feature, or, when its key alone reaches it, in "
               "keyOnlyCommands() there";
    }
    for (const QString& id : keyOnly)
        EXPECT_TRUE(commands.contains(id))
            << "keyOnlyCommands() lists '" << id.toStdString() << "', which nothing registers";
}

// Hidden actions, separators and widget actions are exempt, because widget actions show their own
// widget instead of a caption.
TEST(CommandReachability, EveryVisibleMenuItemHasACaption) {
    MainWindowHarness h;
    const Reach reach(*h.window);
    for (const QAction* action : reach.actions())
        if (action->isVisible() && !action->isSeparator() &&
            !qobject_cast<const QWidgetAction*>(action))
            EXPECT_FALSE(action->text().isEmpty()) << "a menu or toolbar item without a caption: '"
                                                   << action->objectName().toStdString() << "'";
}
