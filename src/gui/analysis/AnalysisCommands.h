#pragma once

class QWidget;

namespace mw::gui {

class Workbench;

// The reports and checks over match files: the Tools menu's checks, the matches browsers, the
// file information of the current tab and the about dialog.
void registerAnalysisCommands(Workbench& workbench);

// Fills the left panel's List page with the match list options and buttons.
void buildListTab(Workbench& workbench, QWidget* page);

} // namespace mw::gui
