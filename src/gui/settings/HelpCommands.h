#pragma once

#include <QString>
#include <expected>

namespace mw::gui {

class CommandRegistry;
class Workbench;

// The Help menu's links: Espanso's documentation on its site, and the program's own pages
// (tips, SyncEdit guide, keyboard shortcuts, changelog, licence), which ship with it.
void registerHelpCommands(Workbench& workbench);

// Writes the "Keyboard shortcuts" page for the commands of `commands` as the main menus list
// them, into `folder`; gives the page's path or the reason it could not be written.
std::expected<QString, QString> writeShortcutsPage(const CommandRegistry& commands,
                                                   const QString& folder);

} // namespace mw::gui
