#pragma once

#include <QString>

class QWidget;

namespace mw::gui {

class Workbench;

// The reports and checks over match files: the Tools menu's checks, the matches browsers, the
// file information of the current tab and the about dialog.
void registerAnalysisCommands(Workbench& workbench);

// The "YML file information" dialog for `path` (empty: no file to describe).
void showFileInfo(Workbench& workbench, const QString& path);

// Fills the left panel's List page with the match list options and buttons.
void buildListTab(Workbench& workbench, QWidget* page);

} // namespace mw::gui
