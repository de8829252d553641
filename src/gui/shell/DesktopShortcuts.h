#pragma once

namespace mw::gui {

class Workbench;

// The keys users of a Linux desktop expect beside the program's own: Ctrl+W closes a tab
// (beside Ctrl+F4), Ctrl+Q quits (beside Alt+F4), Ctrl+Shift+T reopens the file closed last,
// F1 opens the help. Keys another command already holds are left to it. Registers the
// "Reopen closed file" command; call after every other command is registered.
void addDesktopShortcuts(Workbench& workbench);

} // namespace mw::gui
