/*
 * Gives the main window its object name, title and a minimum size of 824 by 618.
 */
#include "gui/shell/TfMain.h"

namespace mw::gui {

TfMain::TfMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TfMain"));
    setWindowTitle(QStringLiteral("Matchwright"));
    setMinimumSize(824, 618);
}

} // namespace mw::gui
