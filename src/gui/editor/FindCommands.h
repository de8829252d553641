#pragma once

namespace mw::gui {

class Workbench;

// ecFind (the find dialog), ecReplace (the replace dialog) and ecSearchNext (F3): they search
// the active document with the dialogs' options, which the incremental search shares.
void registerFindCommands(Workbench& workbench);

} // namespace mw::gui
