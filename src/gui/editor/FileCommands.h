#pragma once

class QWidget;

namespace mw::gui {

class Workbench;

// Registers the File menu's, the tab menu's and the Edit menu's commands.
void registerFileCommands(Workbench& workbench, QWidget* mainWindow);
void registerEditCommands(Workbench& workbench);

} // namespace mw::gui
