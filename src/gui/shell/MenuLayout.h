#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QMenu;
class QMenuBar;

namespace mw::gui {

class CommandRegistry;

// One menu of the menu bar or a submenu: command ids in order, "-" for a separator and
// ">name" for a submenu declared in the same table.
struct MenuSpec {
    QString id;      // object name of the QMenu (e.g. "mFile")
    QString caption; // with "&"
    QStringList items;
};

// The main window's menus, top-level ones first in menu bar order, then the submenus.
const std::vector<MenuSpec>& mainMenuLayout();
// The tab strip's context menu.
const MenuSpec& tabMenuLayout();
// Commands reached by their key alone: no menu, toolbar or context menu lists them. The main
// window holds them so that their keys work. Every other command must be listed in a menu.
const QStringList& keyOnlyCommands();

// Builds `layout` from the registry into `menu`; ids that nothing registered yet are skipped, so a
// feature's items appear as soon as its controller registers them.
void fillMenu(QMenu* menu, const MenuSpec& layout, const std::vector<MenuSpec>& table,
              const CommandRegistry& commands);
void buildMenuBar(QMenuBar* bar, const std::vector<MenuSpec>& table,
                  const CommandRegistry& commands);

} // namespace mw::gui
